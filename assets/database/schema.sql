-- The template of a tenant's database: the base business tables, copied byte for
-- byte into the tenant's folder on the first start. The start-up upgrade adds what
-- later versions need (synchronisation and branch columns, the unit columns of
-- invoice lines, the customer portal columns of users and customers, and the
-- tables of its own), so those are not repeated here.
--
-- References to items are the only declared foreign keys: the item archive guard
-- is built from PRAGMA foreign_key_list and must see every one of them. Other
-- references stay undeclared so that deleting a record that documents still name
-- keeps working with foreign keys enforced.

CREATE TABLE accounts (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    name       TEXT,
    type       TEXT,
    parent_id  INTEGER,
    code       TEXT,
    company_id INTEGER
);

CREATE TABLE app_runtime_state (
    id    INTEGER PRIMARY KEY AUTOINCREMENT,
    key   TEXT NOT NULL UNIQUE,
    value TEXT
);

CREATE TABLE app_settings (
    id                     INTEGER PRIMARY KEY AUTOINCREMENT,
    language               TEXT DEFAULT 'ar',
    theme                  TEXT DEFAULT 'dark',
    updated_at             TEXT DEFAULT CURRENT_TIMESTAMP,
    current_group_id       INTEGER DEFAULT 1,
    current_company_id     INTEGER DEFAULT 1,
    current_fiscal_year_id INTEGER DEFAULT 1
);

CREATE TABLE asset_depreciation_lines (
    id             INTEGER PRIMARY KEY AUTOINCREMENT,
    run_id         INTEGER,
    asset_id       INTEGER,
    amount         REAL DEFAULT 0,
    company_id     INTEGER,
    fiscal_year_id INTEGER
);

CREATE TABLE asset_depreciation_runs (
    id               INTEGER PRIMARY KEY AUTOINCREMENT,
    period           TEXT,
    run_date         TEXT,
    user_id          INTEGER,
    journal_entry_id INTEGER,
    company_id       INTEGER,
    fiscal_year_id   INTEGER
);

CREATE TABLE assets (
    id                      INTEGER PRIMARY KEY AUTOINCREMENT,
    asset_number            INTEGER,
    name                    TEXT,
    description             TEXT,
    purchase_date           TEXT,
    cost                    REAL DEFAULT 0,
    tax                     REAL DEFAULT 0,
    supplier_id             INTEGER,
    asset_account_id        INTEGER,
    accum_dep_account_id    INTEGER,
    dep_expense_account_id  INTEGER,
    useful_life_months      INTEGER,
    salvage_value           REAL DEFAULT 0,
    depreciation_start_date TEXT,
    cash                    REAL DEFAULT 0,
    bank                    REAL DEFAULT 0,
    account_due             REAL DEFAULT 0,
    total                   REAL DEFAULT 0,
    user_id                 INTEGER,
    company_id              INTEGER,
    fiscal_year_id          INTEGER
);

CREATE TABLE audit_log (
    id             INTEGER PRIMARY KEY AUTOINCREMENT,
    table_name     TEXT,
    record_id      INTEGER,
    document_no    TEXT,
    action_type    TEXT,
    old_values     TEXT,
    new_values     TEXT,
    action_by      INTEGER,
    action_at      TEXT DEFAULT CURRENT_TIMESTAMP,
    reason         TEXT,
    company_id     INTEGER,
    fiscal_year_id INTEGER
);

-- Stock of an item per branch and store, in base units; fed by the stock
-- movement trigger the start-up installs.
CREATE TABLE branch_item_stocks (
    branch_id  TEXT NOT NULL,
    item_id    INTEGER NOT NULL,
    store_id   INTEGER NOT NULL DEFAULT 1,
    quantity   REAL NOT NULL DEFAULT 0,
    updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
    PRIMARY KEY (branch_id, item_id, store_id),
    FOREIGN KEY (item_id) REFERENCES items(id) ON DELETE CASCADE
);

CREATE INDEX ix_branch_item_stocks_item ON branch_item_stocks (item_id, branch_id);

CREATE TABLE companies (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    group_id   INTEGER,
    name       TEXT,
    code       TEXT,
    tax_number TEXT,
    phone      TEXT,
    address    TEXT,
    notes      TEXT,
    is_active  INTEGER DEFAULT 1,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT
);

CREATE TABLE company_groups (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    name       TEXT,
    code       TEXT,
    notes      TEXT,
    is_active  INTEGER DEFAULT 1,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT
);

CREATE TABLE customers (
    id                INTEGER PRIMARY KEY AUTOINCREMENT,
    name              TEXT,
    phone             TEXT,
    alternate_phone   TEXT,
    bank_account      TEXT,
    wallet_number     TEXT,
    balance           REAL DEFAULT 0,
    credit_limit      REAL DEFAULT 0,
    last_invoice_date TEXT,
    company_id        INTEGER
);

CREATE TABLE day_closes (
    id             INTEGER PRIMARY KEY AUTOINCREMENT,
    close_date     TEXT,
    batch_id       INTEGER,
    closed_at      TEXT,
    closed_by      INTEGER,
    totals_json    TEXT,
    company_id     INTEGER,
    fiscal_year_id INTEGER
);

CREATE TABLE employees (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    name        TEXT,
    national_id TEXT,
    phone       TEXT,
    job_title   TEXT,
    salary      REAL DEFAULT 0,
    balance     REAL DEFAULT 0,
    company_id  INTEGER
);

CREATE TABLE entity_accounts (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    entity_type TEXT,
    entity_id   INTEGER,
    account_id  INTEGER,
    company_id  INTEGER
);

CREATE TABLE expense_vouchers (
    id                 INTEGER PRIMARY KEY AUTOINCREMENT,
    voucher_number     INTEGER,
    expense_account_id INTEGER,
    vendor_name        TEXT,
    tax                REAL DEFAULT 0,
    cash               REAL DEFAULT 0,
    bank               REAL DEFAULT 0,
    total              REAL DEFAULT 0,
    date               TEXT,
    description        TEXT,
    user_id            INTEGER,
    reference_no       TEXT,
    is_posted          INTEGER DEFAULT 1,
    batch_id           INTEGER,
    posted_at          TEXT,
    posted_by          INTEGER,
    reversed_from_id   INTEGER,
    reversed_by        INTEGER,
    reversed_at        TEXT,
    reverse_reason     TEXT,
    company_id         INTEGER,
    fiscal_year_id     INTEGER
);

CREATE TABLE fiscal_years (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    company_id INTEGER,
    name       TEXT,
    start_date TEXT,
    end_date   TEXT,
    status     TEXT DEFAULT 'OPEN',
    is_active  INTEGER DEFAULT 1,
    closed_at  TEXT,
    closed_by  INTEGER,
    notes      TEXT,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT
);

CREATE TABLE inventory_movements (
    id             INTEGER PRIMARY KEY AUTOINCREMENT,
    item_id        INTEGER REFERENCES items(id),
    store_id       INTEGER DEFAULT 1,
    quantity       REAL DEFAULT 0,
    movement_type  TEXT,
    reference_type TEXT,
    reference_id   INTEGER,
    date           TEXT,
    is_posted      INTEGER DEFAULT 1,
    batch_id       INTEGER,
    posted_at      TEXT,
    posted_by      INTEGER,
    company_id     INTEGER,
    fiscal_year_id INTEGER
);

CREATE TABLE items (
    id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    name                 TEXT,
    category             TEXT,
    item_type            TEXT,
    barcode              TEXT,
    purchase_price       REAL DEFAULT 0,
    sale_price           REAL DEFAULT 0,
    quantity             REAL DEFAULT 0,
    pieces_per_carton    REAL DEFAULT 1,
    purchase_unit_name   TEXT,
    store_id             INTEGER DEFAULT 1,
    inventory_account_id INTEGER,
    expense_account_id   INTEGER,
    revenue_account_id   INTEGER,
    is_active            INTEGER DEFAULT 1,
    notes                TEXT,
    created_at           TEXT DEFAULT CURRENT_TIMESTAMP,
    company_id           INTEGER
);

CREATE TABLE journal_batches (
    id             INTEGER PRIMARY KEY AUTOINCREMENT,
    code           TEXT,
    close_date     TEXT,
    created_at     TEXT DEFAULT CURRENT_TIMESTAMP,
    closed_at      TEXT,
    closed_by      INTEGER,
    notes          TEXT,
    company_id     INTEGER,
    fiscal_year_id INTEGER
);

CREATE TABLE journal_entries (
    id             INTEGER PRIMARY KEY AUTOINCREMENT,
    date           TEXT,
    description    TEXT,
    reference_type TEXT,
    reference_id   INTEGER,
    is_posted      INTEGER DEFAULT 1,
    batch_id       INTEGER,
    posted_at      TEXT,
    posted_by      INTEGER,
    company_id     INTEGER,
    fiscal_year_id INTEGER
);

CREATE TABLE journal_lines (
    id               INTEGER PRIMARY KEY AUTOINCREMENT,
    journal_entry_id INTEGER,
    account_id       INTEGER,
    debit            REAL DEFAULT 0,
    credit           REAL DEFAULT 0,
    company_id       INTEGER,
    fiscal_year_id   INTEGER
);

CREATE TABLE ledger_entries (
    id             INTEGER PRIMARY KEY AUTOINCREMENT,
    date           TEXT,
    ref_type       TEXT,
    ref_id         INTEGER,
    debit_account  INTEGER,
    credit_account INTEGER,
    amount         REAL DEFAULT 0,
    memo           TEXT
);

CREATE TABLE manufacturing_recipes (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    product_item_id INTEGER REFERENCES items(id),
    raw_item_id     INTEGER REFERENCES items(id),
    quantity        REAL,
    company_id      INTEGER
);

CREATE TABLE payment_methods (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    name       TEXT,
    details    TEXT,
    balance    REAL DEFAULT 0,
    account_id INTEGER,
    company_id INTEGER,
    type       TEXT,
    is_cashbox INTEGER DEFAULT 0,
    is_bank    INTEGER DEFAULT 0,
    is_wallet  INTEGER DEFAULT 0
);

CREATE TABLE payments (
    id                INTEGER PRIMARY KEY AUTOINCREMENT,
    reference_type    TEXT,
    reference_id      INTEGER,
    method            TEXT,
    payment_method_id INTEGER,
    account_id        INTEGER,
    amount            REAL DEFAULT 0,
    date              TEXT,
    is_posted         INTEGER DEFAULT 1,
    batch_id          INTEGER,
    posted_at         TEXT,
    posted_by         INTEGER,
    company_id        INTEGER,
    fiscal_year_id    INTEGER
);

CREATE TABLE permissions (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    name        TEXT,
    description TEXT,
    module      TEXT
);

CREATE TABLE purchase_invoice_items (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    purchase_invoice_id INTEGER,
    item_id             INTEGER REFERENCES items(id),
    purchase_unit_qty   REAL,
    pieces_added        REAL,
    sale_price          REAL,
    quantity            REAL,
    price               REAL,
    line_type           TEXT
);

CREATE TABLE purchase_invoices (
    id               INTEGER PRIMARY KEY AUTOINCREMENT,
    invoice_number   INTEGER,
    supplier_id      INTEGER,
    date             TEXT,
    subtotal         REAL DEFAULT 0,
    discount_amount  REAL DEFAULT 0,
    discount_percent REAL DEFAULT 0,
    tax              REAL DEFAULT 0,
    cash             REAL DEFAULT 0,
    bank             REAL DEFAULT 0,
    cash_account_id  INTEGER,
    bank_account_id  INTEGER,
    account_due      REAL DEFAULT 0,
    total            REAL DEFAULT 0,
    notes            TEXT,
    is_posted        INTEGER DEFAULT 1,
    batch_id         INTEGER,
    posted_at        TEXT,
    posted_by        INTEGER,
    reversed_from_id INTEGER,
    reversed_by      INTEGER,
    reversed_at      TEXT,
    reverse_reason   TEXT,
    company_id       INTEGER,
    fiscal_year_id   INTEGER
);

CREATE TABLE purchase_return_items (
    id                 INTEGER PRIMARY KEY AUTOINCREMENT,
    purchase_return_id INTEGER,
    item_id            INTEGER REFERENCES items(id),
    quantity           REAL,
    price              REAL
);

CREATE TABLE purchase_returns (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    return_number       INTEGER,
    supplier_id         INTEGER,
    original_invoice_id INTEGER,
    date                TEXT,
    subtotal            REAL DEFAULT 0,
    discount_amount     REAL DEFAULT 0,
    discount_percent    REAL DEFAULT 0,
    tax                 REAL DEFAULT 0,
    total               REAL DEFAULT 0,
    refund_cash         REAL DEFAULT 0,
    refund_bank         REAL DEFAULT 0,
    refund_total        REAL DEFAULT 0,
    due_reduction       REAL DEFAULT 0,
    notes               TEXT,
    is_posted           INTEGER DEFAULT 1,
    batch_id            INTEGER,
    posted_at           TEXT,
    posted_by           INTEGER,
    reversed_from_id    INTEGER,
    reversed_by         INTEGER,
    reversed_at         TEXT,
    reverse_reason      TEXT,
    company_id          INTEGER,
    fiscal_year_id      INTEGER
);

CREATE TABLE sales_invoice_items (
    id               INTEGER PRIMARY KEY AUTOINCREMENT,
    sales_invoice_id INTEGER,
    item_id          INTEGER REFERENCES items(id),
    quantity         REAL,
    price            REAL
);

CREATE TABLE sales_invoices (
    id               INTEGER PRIMARY KEY AUTOINCREMENT,
    invoice_number   INTEGER,
    customer_id      INTEGER,
    date             TEXT,
    subtotal         REAL DEFAULT 0,
    discount_amount  REAL DEFAULT 0,
    discount_percent REAL DEFAULT 0,
    tax              REAL DEFAULT 0,
    cash             REAL DEFAULT 0,
    bank             REAL DEFAULT 0,
    cash_account_id  INTEGER,
    bank_account_id  INTEGER,
    account_due      REAL DEFAULT 0,
    total            REAL DEFAULT 0,
    is_posted        INTEGER DEFAULT 1,
    batch_id         INTEGER,
    posted_at        TEXT,
    posted_by        INTEGER,
    reversed_from_id INTEGER,
    reversed_by      INTEGER,
    reversed_at      TEXT,
    reverse_reason   TEXT,
    company_id       INTEGER,
    fiscal_year_id   INTEGER
);

CREATE TABLE sales_package_items (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    package_id INTEGER,
    item_id    INTEGER REFERENCES items(id),
    qty        REAL
);

CREATE TABLE sales_packages (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    name       TEXT,
    code       TEXT,
    sale_price REAL DEFAULT 0,
    is_active  INTEGER DEFAULT 1,
    notes      TEXT,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT,
    company_id INTEGER
);

CREATE TABLE sales_return_items (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    sales_return_id INTEGER,
    item_id         INTEGER REFERENCES items(id),
    quantity        REAL,
    price           REAL
);

CREATE TABLE sales_returns (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    return_number       INTEGER,
    customer_id         INTEGER,
    original_invoice_id INTEGER,
    date                TEXT,
    subtotal            REAL DEFAULT 0,
    discount_amount     REAL DEFAULT 0,
    discount_percent    REAL DEFAULT 0,
    tax                 REAL DEFAULT 0,
    total               REAL DEFAULT 0,
    notes               TEXT,
    refund_cash         REAL DEFAULT 0,
    refund_bank         REAL DEFAULT 0,
    refund_total        REAL DEFAULT 0,
    due_reduction       REAL DEFAULT 0,
    is_posted           INTEGER DEFAULT 1,
    batch_id            INTEGER,
    posted_at           TEXT,
    posted_by           INTEGER,
    reversed_from_id    INTEGER,
    reversed_by         INTEGER,
    reversed_at         TEXT,
    reverse_reason      TEXT,
    company_id          INTEGER,
    fiscal_year_id      INTEGER
);

CREATE TABLE stores (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    name       TEXT,
    location   TEXT,
    company_id INTEGER
);

CREATE TABLE suppliers (
    id                INTEGER PRIMARY KEY AUTOINCREMENT,
    name              TEXT,
    phone             TEXT,
    alternate_phone   TEXT,
    email             TEXT,
    bank_account      TEXT,
    iban              TEXT,
    balance           REAL DEFAULT 0,
    notes             TEXT,
    last_invoice_date TEXT,
    company_id        INTEGER
);

CREATE TABLE user_permissions (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id       INTEGER NOT NULL,
    permission_id INTEGER NOT NULL
);

CREATE TABLE user_settings (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id    INTEGER NOT NULL,
    language   TEXT DEFAULT 'ar',
    theme      TEXT DEFAULT 'dark',
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP
);

CREATE TABLE users (
    id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    username             TEXT NOT NULL UNIQUE,
    password             TEXT,
    full_name            TEXT,
    role                 TEXT,
    is_active            INTEGER DEFAULT 1,
    last_login           TEXT,
    created_at           TEXT DEFAULT CURRENT_TIMESTAMP,
    must_change_password INTEGER DEFAULT 0,
    password_hash        TEXT
);

CREATE TABLE voucher_audit_log (
    id             INTEGER PRIMARY KEY AUTOINCREMENT,
    voucher_id     INTEGER,
    action_type    TEXT,
    old_values     TEXT,
    new_values     TEXT,
    reason         TEXT,
    action_by      INTEGER,
    action_at      TEXT DEFAULT CURRENT_TIMESTAMP,
    company_id     INTEGER,
    fiscal_year_id INTEGER
);

CREATE TABLE vouchers (
    id                        INTEGER PRIMARY KEY AUTOINCREMENT,
    voucher_number            INTEGER,
    voucher_type              TEXT,
    entity_type               TEXT,
    entity_id                 INTEGER,
    account_id                INTEGER,
    cash                      REAL DEFAULT 0,
    bank                      REAL DEFAULT 0,
    total                     REAL DEFAULT 0,
    date                      TEXT,
    description               TEXT,
    user_id                   INTEGER,
    voucher_no                TEXT,
    entity_name               TEXT,
    payment_method            TEXT,
    cash_account              TEXT,
    reference                 TEXT,
    cheque_no                 TEXT,
    cheque_due_date           TEXT,
    cheque_bank_name          TEXT,
    cheque_status             TEXT,
    cheque_collected_date     TEXT,
    is_posted                 INTEGER DEFAULT 1,
    batch_id                  INTEGER,
    posted_at                 TEXT,
    posted_by                 INTEGER,
    reversed_from_id          INTEGER,
    reversed_by               INTEGER,
    reversed_at               TEXT,
    reverse_reason            TEXT,
    employee_payment_type     TEXT,
    settlement_discount       REAL DEFAULT 0,
    admin_hidden              INTEGER DEFAULT 0,
    admin_action_note         TEXT,
    admin_action_by           INTEGER,
    admin_action_at           TEXT,
    corrected_from_voucher_id INTEGER,
    edit_reason               TEXT,
    company_id                INTEGER,
    fiscal_year_id            INTEGER
);

-- Kept by a new tenant: the store that items and stock movements fall back to.
INSERT INTO stores (id, name, location, company_id) VALUES (1, 'المخزن الرئيسي', NULL, 1);
