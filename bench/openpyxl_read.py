#!/usr/bin/env python3
"""The anchor of the workbook read benchmark: openpyxl in read-only mode reads
every cell value of every sheet. Prints the median seconds of the runs."""
import statistics
import sys
import time

import openpyxl


def read(path):
    cells = 0
    book = openpyxl.load_workbook(path, read_only=True, data_only=True)
    for sheet in book.worksheets:
        for row in sheet.iter_rows(values_only=True):
            cells += sum(1 for value in row if value is not None)
    book.close()
    return cells


def main():
    path, runs = sys.argv[1], int(sys.argv[2])
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        cells = read(path)
        times.append(time.perf_counter() - start)
    print(f"{statistics.median(times):.6f} {cells}")


main()
