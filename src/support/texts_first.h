#pragma once

// The application's texts are made before every other static object of the
// program, whatever the order in which its files are linked: a table of
// labels, accounts or messages built as the program starts copies them.
#define WEXA_TEXT_FIRST [[gnu::init_priority(101)]]
