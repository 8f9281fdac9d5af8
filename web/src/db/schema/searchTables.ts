// Full-text search tables (FTS5), each kept in step with its source table by three triggers.
// Every search table starts with an unindexed `id` that names the source row. A search row's
// rowid is worked out from its source row's rowid, so the triggers find it by key: matched on the
// unindexed `id`, every update or delete of a record read the whole search table.

const TOKENIZER = `tokenize = 'unicode61 remove_diacritics 2'`;

interface SearchFeed {
  /** Prefix of the trigger names, e.g. "students_fts" or "staff_fts_teachers". */
  readonly triggerPrefix: string;
  readonly source: string;
  /** Indexed column → SQL expression over the trigger's `new` row. */
  readonly values: Readonly<Record<string, string>>;
}

interface SearchTable {
  readonly name: string;
  readonly columns: readonly string[];
  readonly feeds: readonly SearchFeed[];
}

function plainFeed(source: string, columns: readonly string[], triggerPrefix = `${source}_fts`) {
  return {
    triggerPrefix,
    source,
    values: Object.fromEntries(columns.map((c) => [c, `new.${c}`])),
  };
}

function plain(source: string, columns: readonly string[]): SearchTable {
  return { name: `${source}_fts`, columns, feeds: [plainFeed(source, columns)] };
}

const STAFF_COLUMNS = ['first_name', 'last_name', 'email'];

// The question texts inside a question set's `sections` JSON, one blank between pieces. The
// guards keep a malformed `sections` from failing the write of the question set itself; iif
// rather than CASE, because the statement splitter reads END as the end of a trigger body.
function questionContentSql(sections: string): string {
  const question = `iif(q.type = 'object', q.value, NULL)`;
  return `(SELECT group_concat(
      COALESCE(json_extract(${question}, '$.question'), '') || ' ' ||
      COALESCE((SELECT group_concat(o.value, ' ') FROM json_each(${question}, '$.options') o), '') || ' ' ||
      COALESCE(json_extract(${question}, '$.answer'), '') || ' ' ||
      COALESCE(json_extract(${question}, '$.topic'), ''), ' ')
    FROM json_each(iif(json_valid(${sections}), ${sections}, NULL)) s,
      json_each(iif(s.type = 'object', s.value, NULL), '$.questions') q)`;
}

const QUESTIONS: SearchTable = {
  name: 'questions_fts',
  columns: ['instructions', 'content'],
  feeds: [
    {
      triggerPrefix: 'questions_fts',
      source: 'questions',
      values: { instructions: 'new.instructions', content: questionContentSql('new.sections') },
    },
  ],
};

const SEARCH_TABLES: readonly SearchTable[] = [
  plain('students', ['first_name', 'last_name', 'student_id', 'email']),
  plain('teachers', STAFF_COLUMNS),
  {
    name: 'staff_fts',
    columns: STAFF_COLUMNS,
    feeds: [
      plainFeed('teachers', STAFF_COLUMNS, 'staff_fts_teachers'),
      plainFeed('non_teaching_staff', STAFF_COLUMNS, 'staff_fts_nts'),
    ],
  },
  plain('exams', ['name']),
  plain('assignments', ['title']),
  plain('subjects', ['name']),
  plain('classes', ['name']),
  plain('class_sections', ['section']),
  {
    name: 'sessions_fts',
    columns: ['year', 'description'],
    feeds: [
      {
        triggerPrefix: 'sessions_fts',
        source: 'sessions',
        values: { year: 'CAST(new.year AS TEXT)', description: 'new.description' },
      },
    ],
  },
  plain('terms', ['name']),
  plain('events', ['title', 'description']),
  plain('announcements', ['title', 'message']),
  plain('notifications', ['title', 'message']),
  plain('awards', ['title', 'description']),
  plain('clubs', ['name', 'description']),
  plain('vote_sessions', ['title']),
  plain('scholarships', ['name']),
  plain('disciplinary_records', ['title', 'description']),
  plain('teaching_aids', ['title', 'description']),
  plain('facilities', ['name', 'type']),
  plain('equipment', ['name', 'description']),
  plain('equipment_units', ['label', 'serial_number']),
  plain('maintenance_logs', ['issue']),
  plain('library', ['title', 'author', 'isbn']),
  plain('transportation', ['registration_number', 'route']),
];

const STUDENT_NAME = `(SELECT s.first_name || ' ' || s.last_name FROM students s WHERE s.id = new.student_id)`;

function createTable(table: SearchTable): string {
  const columns = ['id UNINDEXED', ...table.columns].join(', ');
  return `CREATE VIRTUAL TABLE IF NOT EXISTS ${table.name} USING fts5(${columns}, ${TOKENIZER});\n`;
}

// The update trigger also carries the id across, so a record re-keyed from a temporary id to
// its server id stays findable.
type TriggerGuard = (trigger: string) => string;

/**
 * The search row's rowid for a source row: a table fed by several sources spreads them apart
 * (source rowid × number of feeds + the feed's place), so their rows never share one.
 */
function searchRowid(row: string, feedIndex: number, feedCount: number): string {
  return feedCount === 1 ? `${row}.rowid` : `${row}.rowid * ${feedCount} + ${feedIndex}`;
}

function createTriggers(
  table: string,
  feed: SearchFeed,
  guard: TriggerGuard,
  feedIndex: number,
  feedCount: number,
): string {
  const cols = Object.keys(feed.values);
  const values = cols.map((c) => feed.values[c]);
  const sets = cols.map((c) => `${c} = ${feed.values[c]}`).join(', ');
  const p = feed.triggerPrefix;
  const key = (row: string) => searchRowid(row, feedIndex, feedCount);
  return `${guard(`${p}_insert`)}CREATE TRIGGER IF NOT EXISTS ${p}_insert AFTER INSERT ON ${feed.source} BEGIN
  INSERT OR REPLACE INTO ${table}(rowid, id, ${cols.join(', ')}) VALUES (${key('new')}, new.id, ${values.join(', ')});
END;
${guard(`${p}_update`)}CREATE TRIGGER IF NOT EXISTS ${p}_update AFTER UPDATE ON ${feed.source} BEGIN
  UPDATE ${table} SET id = new.id, ${sets} WHERE rowid = ${key('old')};
END;
${guard(`${p}_delete`)}CREATE TRIGGER IF NOT EXISTS ${p}_delete AFTER DELETE ON ${feed.source} BEGIN
  DELETE FROM ${table} WHERE rowid = ${key('old')};
END;
`;
}

/** Fills a search table from a feed's source rows as they stand. */
function fillFrom(table: string, feed: SearchFeed, feedIndex: number, feedCount: number): string {
  const cols = Object.keys(feed.values);
  const values = cols.map((c) => feed.values[c].replace(/\bnew\./g, `${feed.source}.`));
  return `INSERT INTO ${table}(rowid, id, ${cols.join(', ')})
  SELECT ${searchRowid(feed.source, feedIndex, feedCount)}, ${feed.source}.id, ${values.join(', ')} FROM ${feed.source};
`;
}

const noGuard: TriggerGuard = () => '';
const dropFirst: TriggerGuard = (trigger) => `DROP TRIGGER IF EXISTS ${trigger};\n`;

function searchTableSql(table: SearchTable, guard: TriggerGuard): string {
  return createTable(table) + feedTriggers(table, guard);
}

// Weekly reports are searched by their student's name, which lives in another table: no search
// row is made for a report whose student is not stored.
const WEEKLY_REPORTS_TABLE = `CREATE VIRTUAL TABLE IF NOT EXISTS weekly_reports_fts USING fts5(id UNINDEXED, student_name, ${TOKENIZER});
`;
const weeklyReportsTriggers = (
  guard: TriggerGuard,
) => `${guard('weekly_reports_fts_insert')}CREATE TRIGGER IF NOT EXISTS weekly_reports_fts_insert AFTER INSERT ON weekly_reports BEGIN
  INSERT OR REPLACE INTO weekly_reports_fts(rowid, id, student_name)
    SELECT new.rowid, new.id, s.first_name || ' ' || s.last_name FROM students s WHERE s.id = new.student_id;
END;
${guard('weekly_reports_fts_update')}CREATE TRIGGER IF NOT EXISTS weekly_reports_fts_update AFTER UPDATE ON weekly_reports BEGIN
  UPDATE weekly_reports_fts SET id = new.id, student_name = ${STUDENT_NAME} WHERE rowid = old.rowid;
END;
${guard('weekly_reports_fts_delete')}CREATE TRIGGER IF NOT EXISTS weekly_reports_fts_delete AFTER DELETE ON weekly_reports BEGIN
  DELETE FROM weekly_reports_fts WHERE rowid = old.rowid;
END;
`;

/** Block 7 of the schema script: every search table but `questions_fts`. */
export const CREATE_SEARCH_TABLES =
  SEARCH_TABLES.map((t) => searchTableSql(t, noGuard)).join('') +
  WEEKLY_REPORTS_TABLE +
  weeklyReportsTriggers(noGuard);

function feedTriggers(table: SearchTable, guard: TriggerGuard): string {
  const n = table.feeds.length;
  return table.feeds.map((f, i) => createTriggers(table.name, f, guard, i, n)).join('');
}

function filled(table: SearchTable): string {
  const n = table.feeds.length;
  return table.feeds.map((f, i) => fillFrom(table.name, f, i, n)).join('');
}

/** The question search table, rebuilt from scratch by a one-time migration. */
export const REBUILD_QUESTIONS_SEARCH =
  `DROP TABLE IF EXISTS questions_fts;\n` +
  createTable(QUESTIONS) +
  feedTriggers(QUESTIONS, dropFirst) +
  filled(QUESTIONS);

/** A search table's triggers made again and its rows made afresh from its sources. */
function rekeyed(table: SearchTable): string {
  return feedTriggers(table, dropFirst) + `DELETE FROM ${table.name};\n` + filled(table);
}

/**
 * Every search table but the questions' with its rows made afresh under rowids worked out from
 * their source rows, for a database whose search rows were made before the triggers found them
 * by key.
 */
export const REKEY_SEARCH_TABLES =
  SEARCH_TABLES.map(rekeyed).join('') +
  weeklyReportsTriggers(dropFirst) +
  `DELETE FROM weekly_reports_fts;
INSERT INTO weekly_reports_fts(rowid, id, student_name)
  SELECT w.rowid, w.id, s.first_name || ' ' || s.last_name FROM weekly_reports w JOIN students s ON s.id = w.student_id;
`;

/** The same for the question search table, which a migration of its own made. */
export const REKEY_QUESTIONS_SEARCH = rekeyed(QUESTIONS);
