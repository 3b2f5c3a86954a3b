# The layer of every folder of src/, read by the build (src/CMakeLists.txt:
# which libraries each may link) and by the include check (check_layers.cmake).
# A folder includes and links only itself and folders of a lower rank; folders
# of one rank sit side by side and never include each other, and each screen
# family is a folder of its own on the screens' rank.
set(WEXA_RANK_support 0)
set(WEXA_RANK_db 1)
set(WEXA_RANK_access 2)
set(WEXA_RANK_context 3)
set(WEXA_RANK_records 4)
set(WEXA_RANK_ledger 5)
set(WEXA_RANK_customers 5)
set(WEXA_RANK_invoicing 6)
set(WEXA_RANK_integrity 7)
set(WEXA_RANK_catalogue 8)
set(WEXA_RANK_cloud 9)
set(WEXA_RANK_reports 10)
set(WEXA_RANK_ui 11)
set(WEXA_RANK_screens 12)

# The invoice screens are split by area, each a sub-folder with a rank of its
# own inside the family: an area includes and links only itself and areas of
# a lower rank. What they share lowest; the receipt and the returns (with the
# archive) on it; the counter and purchases side by side on the receipt; the
# module page in the folder itself, composing them all.
set(WEXA_RANK_screens/invoices/shared 0)
set(WEXA_RANK_screens/invoices/receipt 1)
set(WEXA_RANK_screens/invoices/returns 1)
set(WEXA_RANK_screens/invoices/counter 2)
set(WEXA_RANK_screens/invoices/purchases 2)
set(WEXA_RANK_screens/invoices 3)
