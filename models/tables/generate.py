#!/usr/bin/python3
"""Writes the table model classes ORVModel<Name>Base from the table descriptions.

One file models/tables/<table>.table describes one table; it is the only place
that states a column's name and SQL type, and the C++ member follows from them.
The generator writes models/<Class>.h and models/<Class>.cpp, which are committed
with it (the build does not run it). Run it after changing a description:

    /usr/bin/python3 models/tables/generate.py           # rewrite the classes
    /usr/bin/python3 models/tables/generate.py --check   # fail when one is stale

How to add a table:
  1. Write models/tables/<table>.table (see the format below). Type the columns
     in the order of the CREATE TABLE text you want, with each SQL type spelt
     exactly as it must stand in that text: the text is built as
     "CREATE TABLE <table> (" + "name TYPE" joined by ", " [+ ", " + constraint] + ")".
  2. Run the generator; it writes models/<Class>.h and .cpp.
  3. Add a test that compares `sqlite3 db .schema` with the CREATE TABLE text typed
     by hand (tests/models/ORVModelSchemaTest.cpp holds the others).
  4. Anything beyond the shared shape (a copy-in operation, say) is declared with
     `declare` lines and defined in a hand-written .cpp of models/.

Format, one item per line, "#" starts a comment line:
  table <name>                  the table name
  class <ClassName>             the generated class, ORVModel<Name>Base
  constraint <text>             table constraint written after the columns, e.g. UNIQUE(serie,nr)
  order <clause>                an ORDER BY clause that list() accepts (besides "" and "id")
  column <name> <SQL TYPE…> [!unwritten]
                                one column, in CREATE TABLE order; `id` comes first.
                                !unwritten: save() never writes it (other code does)
  index <CREATE INDEX text>     one index statement of createIndexes(), in order
  forward <ClassName>           forward declaration the `declare` lines need
  declare <C++ line>            a line copied into the public part of the class
  narrow <Name> <function> <column>…
                                a narrower row <Class>::<Name> of the listed columns (`id` first,
                                then in any order) and a static <function>(ids, order) that lists
                                them as list() lists whole rows, for callers that show a list
  seed <function>               a static member (declared with `declare`) that createTable()
                                calls after the table and its indexes, to fill its fixed rows

Member types: INTEGER… -> int, BIGINT -> int64_t, DECIMAL(p,s) -> double,
TEXT, DATE, DATETIME, TIME -> ORVString, BLOB -> ORVString holding bytes.
Write rules of save(): `id` is the key (only in the UPDATE's WHERE); `ins_time`
gets CURRENT_TIMESTAMP on insert, `mod_time` on insert and update; columns marked
!unwritten are absent; every other column is bound ("?").
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MODELS = os.path.dirname(HERE)


class Column:
    def __init__(self, name, sqltype, unwritten):
        self.name = name
        self.sqltype = sqltype
        self.unwritten = unwritten
        base = sqltype.split()[0].split('(')[0].upper()
        if base == 'INTEGER':
            self.kind = 'int'
        elif base == 'BIGINT':
            self.kind = 'int64'
        elif base == 'DECIMAL':
            self.kind = 'double'
        elif base in ('TEXT', 'DATE', 'DATETIME', 'TIME'):
            self.kind = 'text'
        elif base == 'BLOB':
            self.kind = 'blob'
        else:
            raise SystemExit('%s: unknown SQL type %s' % (name, sqltype))

    @property
    def rule(self):
        if self.name == 'id':
            return 'key'
        if self.name == 'ins_time':
            return 'ins'
        if self.name == 'mod_time':
            return 'mod'
        if self.unwritten:
            return 'none'
        return 'bind'


class Narrow:
    """A narrower row of some columns of a table, with its own list function."""

    def __init__(self, name, function, names, where):
        self.name = name
        self.function = function
        self.names = names
        self.where = where
        self.columns = []

    def resolve(self, table):
        by_name = {c.name: c for c in table.columns}
        if not self.names or self.names[0] != 'id' or any(n not in by_name for n in self.names):
            raise SystemExit('%s: narrow needs known columns, id first' % self.where)
        self.columns = [by_name[n] for n in self.names]

    def select_sql(self, table):
        return 'SELECT %s FROM %s' % (', '.join(c.name for c in self.columns), table.name)


class Table:
    def __init__(self, path):
        self.path = path
        self.comment = []
        self.name = None
        self.cls = None
        self.constraints = []
        self.orders = []
        self.columns = []
        self.indexes = []
        self.forwards = []
        self.declares = []
        self.seed = None
        self.narrows = []
        for lineno, raw in enumerate(open(path, encoding='utf-8'), 1):
            line = raw.rstrip('\n')
            if not line.strip():
                continue
            if line.startswith('#'):
                if not self.name:
                    self.comment.append(line[1:].strip())
                continue
            word, _, rest = line.partition(' ')
            if word == 'table':
                self.name = rest.strip()
            elif word == 'class':
                self.cls = rest.strip()
            elif word == 'constraint':
                self.constraints.append(rest.strip())
            elif word == 'order':
                self.orders.append(rest.strip())
            elif word == 'column':
                parts = rest.split()
                unwritten = parts[-1] == '!unwritten'
                if unwritten:
                    parts = parts[:-1]
                self.columns.append(Column(parts[0], ' '.join(parts[1:]), unwritten))
            elif word == 'index':
                self.indexes.append(rest.strip())
            elif word == 'forward':
                self.forwards.append(rest.strip())
            elif word == 'narrow':
                parts = rest.split()
                self.narrows.append(Narrow(parts[0], parts[1], parts[2:], '%s:%d' % (path, lineno)))
            elif word == 'seed':
                self.seed = rest.strip()
            elif word == 'declare':
                self.declares.append(rest)
            else:
                raise SystemExit('%s:%d: unknown item %r' % (path, lineno, word))
        if not self.name or not self.cls or not self.columns or self.columns[0].name != 'id':
            raise SystemExit('%s: needs table, class and columns starting with id' % path)
        for n in self.narrows:
            n.resolve(self)
        if 'id' not in self.orders:
            self.orders.insert(0, 'id')

    # The SQL texts, built exactly as the table-model rules say.
    def create_sql(self):
        items = ['%s %s' % (c.name, c.sqltype) for c in self.columns] + self.constraints
        return 'CREATE TABLE %s (%s)' % (self.name, ', '.join(items))

    def select_sql(self):
        return 'SELECT %s FROM %s' % (', '.join(c.name for c in self.columns), self.name)

    def insert_sql(self):
        cols = [c for c in self.columns if c.rule in ('ins', 'mod', 'bind')]
        vals = ['CURRENT_TIMESTAMP' if c.rule in ('ins', 'mod') else '?' for c in cols]
        return 'INSERT INTO %s (%s) VALUES (%s)' % (self.name, ', '.join(c.name for c in cols), ', '.join(vals))

    def update_sql(self):
        sets = []
        for c in self.columns:
            if c.rule == 'mod':
                sets.append('mod_time = CURRENT_TIMESTAMP')
            elif c.rule == 'bind':
                sets.append('%s = ?' % c.name)
        return 'UPDATE %s SET %s WHERE id = ?' % (self.name, ', '.join(sets))


CTYPE = {'int': 'int', 'int64': 'int64_t', 'double': 'double', 'text': 'ORVString', 'blob': 'ORVString'}
INIT = {'int': ' = 0', 'int64': ' = 0', 'double': ' = 0', 'text': '', 'blob': ''}
GETTER = {'int': 'getInt', 'int64': 'getInt64', 'double': 'getDouble', 'text': 'getString', 'blob': 'getBlob'}


def cstr(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def header(t):
    row = t.cls + 'Row'
    out = []
    w = out.append
    w('#pragma once')
    w('// Generated by models/tables/generate.py from models/tables/%s.table: do not edit.' % t.name)
    for c in t.comment:
        w('// ' + c)
    w('')
    w('#include "core/ORVString.h"')
    w('#include "models/ORVModel.h"')
    w('')
    w('#include <cstdint>')
    if t.narrows:
        w('#include <functional>')
    w('#include <vector>')
    w('')
    for f in t.forwards:
        w('class %s;' % f)
    if t.forwards:
        w('')
    w('/// One row of table %s, its members in the column order of the table.' % t.name)
    w('struct %s {' % row)
    for c in t.columns:
        comment = '  // bytes' if c.kind == 'blob' else ''
        w('  %s %s%s;%s' % (CTYPE[c.kind], c.name, INIT[c.kind], comment))
    w('};')
    w('')
    for n in t.narrows:
        w('/// %s::%s: the columns of table %s that a shown list needs.' % (t.cls, n.name, t.name))
        w('struct %s {' % (t.cls + n.name))
        for c in n.columns:
            comment = '  // bytes' if c.kind == 'blob' else ''
            w('  %s %s%s;%s' % (CTYPE[c.kind], c.name, INIT[c.kind], comment))
        w('};')
        w('')
    w('/// Table model of %s: one row in plain members and the table\'s own SQL.' % t.name)
    w('class %s : public ORVModel, public %s {' % (t.cls, row))
    w('public:')
    w('  using Row = %s;' % row)
    for n in t.narrows:
        w('  using %s = %s;' % (n.name, t.cls + n.name))
    w('')
    w('  /// An empty row: texts empty, numbers 0, id 0 (not stored yet).')
    w('  %s();' % t.cls)
    w('  /// Releases the members; a model is destroyed through its own type.')
    w('  ~%s();' % t.cls)
    w('  %s(const %s&) = default;' % (t.cls, t.cls))
    w('  %s& operator=(const %s&) = default;' % (t.cls, t.cls))
    w('')
    w('  /// Creates the table, then its indexes; throws ORVException_old when a statement fails.')
    w('  static bool createTable();')
    w('  /// Creates the indexes (IF NOT EXISTS); throws ORVException_old when a statement fails.')
    w('  static bool createIndexes();')
    w('  /// Drops every non-unique index that is not a constraint\'s; throws on failure.')
    w('  static bool dropIndexes();')
    w('  /// The rows whose ids are listed, ordered by `order` ("" or one of: %s);' % ', '.join('"%s"' % o for o in t.orders))
    w('  /// any other order text throws ORVException_old, as does a database failure.')
    w('  static std::vector<Row> list(const std::vector<int>& ids, const ORVString& order);')
    for n in t.narrows:
        w('  /// As list(), with only the columns of %s, handed to `each` one row at a time.' % n.name)
        w('  static void %s(const std::vector<int>& ids, const ORVString& order,' % n.function)
        w('  %s const std::function<void(const %s&)>& each);' % (' ' * len('static void %s(' % n.function), n.name))
    w('')
    w('  /// Every member empty or 0, id included; errorText is kept.')
    w('  void clear();')
    w('  /// Fills the members from row `rowId`; false with errorText set when there is none or the query fails.')
    w('  bool load(int rowId);')
    w('  /// Inserts (id 0) or updates the row through the hooks; false with errorText set on a database')
    w('  /// failure or when the row to update no longer exists, false without a new text when a hook refuses.')
    w('  bool save();')
    if t.declares:
        w('')
        for d in t.declares:
            w('  ' + d)
    w('')
    w('  /// Whether save() may run at all; true here.')
    w('  virtual bool canSave();')
    w('  /// Runs before the statement of save(); true here.')
    w('  virtual bool beforeSave();')
    w('  /// Runs after a successful statement; save() returns its result; true here.')
    w('  virtual bool afterSave();')
    w('};')
    return '\n'.join(out) + '\n'


def source(t):
    out = []
    w = out.append
    w('// Generated by models/tables/generate.py from models/tables/%s.table: do not edit.' % t.name)
    w('// Table model of %s: the statements are fixed texts built from the column list;' % t.name)
    w('// every value travels as a bind, and the shared steps live in ORVModel.')
    w('#include "models/%s.h"' % t.cls)
    w('')
    w('#include "core/ORVException_old.h"')
    w('#include "db/ORVSQLBind.h"')
    w('#include "db/ORVSQLDatabase.h"')
    w('#include "db/ORVSQLRecordset.h"')
    w('')
    w('namespace {')
    w('')
    w('const char *const kIndexes[] = {')
    for i in t.indexes:
        w('    %s,' % cstr(i))
    if not t.indexes:
        w('    nullptr,')
    w('};')
    w('')
    w('const char *const kOrders[] = {%s};' % ', '.join(cstr(o) for o in t.orders))
    w('')
    w('const ORVModelTexts& texts();')
    w('')
    w('const ORVModelTable kTable = {')
    w('    %s,' % cstr(t.name))
    w('    %s,' % cstr(t.create_sql()))
    w('    %s,' % cstr(t.select_sql()))
    w('    %s,' % cstr(t.insert_sql()))
    w('    %s,' % cstr(t.update_sql()))
    w('    kIndexes,')
    w('    %d,' % len(t.indexes))
    w('    kOrders,')
    w('    %d,' % len(t.orders))
    w('    &texts,')
    w('};')
    w('')
    w('const ORVModelTexts& texts() {')
    w('  static const ORVModelTexts made(kTable);')
    w('  return made;')
    w('}')
    w('')
    w('// Reads the current row of a result of the row selection, column i into the i-th member.')
    w('void readRow(const ORVSQLRecordset& rs, %s::Row& r) {' % t.cls)
    for i, c in enumerate(t.columns):
        w('  rs.%s(%d, r.%s);' % (GETTER[c.kind], i, c.name))
    w('}')
    w('')
    for n in t.narrows:
        w('// The selection of the columns of %s::%s, and the reading of one of its rows.' % (t.cls, n.name))
        w('const char k%sSelect[] = %s;' % (n.name, cstr(n.select_sql(t))))
        w('')
        w('void read%s(const ORVSQLRecordset& rs, %s::%s& r) {' % (n.name, t.cls, n.name))
        for i, c in enumerate(n.columns):
            w('  rs.%s(%d, r.%s);' % (GETTER[c.kind], i, c.name))
        w('}')
        w('')
    w('// Binds the written columns in column order, as the INSERT and UPDATE texts expect them.')
    w('void bindRow(const %s::Row& r, ORVSQLBinds& b) {' % t.cls)
    for c in t.columns:
        if c.rule != 'bind':
            continue
        if c.kind == 'int':
            w('  ORVModel::bindInt(b, r.%s);' % c.name)
        elif c.kind == 'int64':
            w('  ORVModel::bindInt64(b, r.%s);' % c.name)
        elif c.kind == 'double':
            w('  ORVModel::bindDouble(b, r.%s);' % c.name)
        elif c.kind == 'text':
            w('  ORVModel::bindText(b, r.%s);' % c.name)
        else:
            w('  ORVModel::bindBlob(b, r.%s);' % c.name)
    w('}')
    w('')
    w('} // namespace')
    w('')
    w('%s::%s() = default;' % (t.cls, t.cls))
    w('')
    w('%s::~%s() = default;' % (t.cls, t.cls))
    w('')
    w('bool %s::createTable() {' % t.cls)
    w('  createTableOf(kTable);')
    if t.seed:
        w('  %s();' % t.seed)
    w('  return true;')
    w('}')
    w('')
    w('bool %s::createIndexes() {' % t.cls)
    w('  createIndexesOf(kTable);')
    w('  return true;')
    w('}')
    w('')
    w('bool %s::dropIndexes() {' % t.cls)
    w('  dropIndexesOf(kTable);')
    w('  return true;')
    w('}')
    w('')
    w('std::vector<%s::Row> %s::list(const std::vector<int>& ids, const ORVString& order) {' % (t.cls, t.cls))
    w('  return listRowsOf<Row>(kTable, kTable.select, ids, order, readRow);')
    w('}')
    for n in t.narrows:
        w('')
        w('void %s::%s(const std::vector<int>& ids, const ORVString& order, const std::function<void(const %s&)>& each) {' % (t.cls, n.function, n.name))
        w('  eachRowOf<%s>(kTable, k%sSelect, ids, order, read%s, each);' % (n.name, n.name, n.name))
        w('}')
    w('')
    w('void %s::clear() {' % t.cls)
    w('  static_cast<Row&>(*this) = Row();')
    w('}')
    w('')
    w('bool %s::load(int rowId) {' % t.cls)
    w('  clear();')
    w('  try {')
    w('    ORVSQLRecordset rs(*g_database);')
    w('    selectOf(kTable, rowId, rs);')
    w('    if(!rs.next()) {')
    w('      errorText = notFoundText(kTable, rowId);')
    w('      return false;')
    w('    }')
    w('    readRow(rs, *this);')
    w('    return true;')
    w('  }')
    w('  catch(const ORVException_old& e) {')
    w('    clear();')
    w('    errorText = e.message;')
    w('    return false;')
    w('  }')
    w('}')
    w('')
    w('bool %s::save() {' % t.cls)
    w('  if(!canSave()) return false;')
    w('  try {')
    w('    if(!beforeSave()) return false;')
    w('    ORVSQLBinds binds;')
    w('    bindRow(*this, binds);')
    w('    if(!storeOf(kTable, id, binds)) return false;')
    w('    return afterSave();')
    w('  }')
    w('  catch(const ORVException_old& e) {')
    w('    errorText = e.message;')
    w('    return false;')
    w('  }')
    w('}')
    w('')
    w('bool %s::canSave() {' % t.cls)
    w('  return true;')
    w('}')
    w('')
    w('bool %s::beforeSave() {' % t.cls)
    w('  return true;')
    w('}')
    w('')
    w('bool %s::afterSave() {' % t.cls)
    w('  return true;')
    w('}')
    return '\n'.join(out) + '\n'


def main():
    check = '--check' in sys.argv[1:]
    stale = []
    for name in sorted(os.listdir(HERE)):
        if not name.endswith('.table'):
            continue
        t = Table(os.path.join(HERE, name))
        for suffix, text in (('.h', header(t)), ('.cpp', source(t))):
            path = os.path.join(MODELS, t.cls + suffix)
            old = open(path, encoding='utf-8').read() if os.path.exists(path) else None
            if old == text:
                continue
            if check:
                stale.append(path)
            else:
                with open(path, 'w', encoding='utf-8') as f:
                    f.write(text)
                print('wrote', os.path.relpath(path, MODELS))
    if stale:
        print('stale generated files (run models/tables/generate.py):', *stale, sep='\n  ')
        sys.exit(1)


if __name__ == '__main__':
    main()
