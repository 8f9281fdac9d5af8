import { isRoleDatabase } from '@tvh/common/config/roles';
import {
  batchError,
  errorMessage,
  quoteIdentifier,
  type BatchStatement,
  type Sql,
} from './connection';
import type { DbLogger } from './context';
import { REMADE_TABLE_INDEXES } from './schema/remadeTableIndexes';
import {
  REBUILD_QUESTIONS_SEARCH,
  REKEY_QUESTIONS_SEARCH,
  REKEY_SEARCH_TABLES,
} from './schema/searchTables';
import { splitStatements } from './splitter';
import { tableFormsMark, tableFormStatements } from './tableFormMigration';
import { createTableSql, TABLE_FORMS, uniqueIndexSql } from './tableForms';
import { TEACHER_SCOPED_STORES } from '@tvh/common/stores/teacherScope';

/**
 * A change made once per database file. Its mark (`_meta` `onetime_migration:<key>`) is written
 * in the same transaction as the change, so a failed one runs again at the next open.
 */
export interface OneTimeMigration {
  readonly key: string;
  /** SQL run through the splitter; any failing statement fails the migration. */
  readonly sql?: string;
  /** Statements worked out for this file (reading it first where they need to). */
  readonly statements?: (db: Sql, dbName: string) => Promise<MigrationStatement[]>;
  /** A failing statement is logged and the migration still counts as done. */
  readonly tolerant?: boolean;
  /** Stores whose pull cursor is deleted afterwards, so they are downloaded again in full. */
  readonly resetStores?: readonly string[];
}

export interface MigrationStatement extends BatchStatement {
  /** The log line's beginning when the statement fails in a tolerant migration. */
  readonly failure?: string;
}

export interface MigrationDeps {
  readonly logger: DbLogger;
  readonly sensitiveColumns: Readonly<Record<string, readonly string[]>>;
}

const SEARCH_TABLE = /(_fts|_fts_(content|data|idx|docsize|config))$/;

// Every INTEGER column of every table in one read, so the backfill is one batch of updates.
async function backfillBooleanText(db: Sql): Promise<MigrationStatement[]> {
  const columns = await db.select<{ t: string; c: string; type: string }>(
    `SELECT m.name AS t, p.name AS c, p.type AS type FROM sqlite_master m
     JOIN pragma_table_info(m.name) p
     WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY m.rowid, p.cid`,
  );
  return columns
    .filter(({ t, type }) => !SEARCH_TABLE.test(t) && String(type).toUpperCase() === 'INTEGER')
    .map(({ t, c }) => {
      const column = quoteIdentifier(c);
      return {
        query: `UPDATE ${quoteIdentifier(t)} SET ${column} = CASE ${column} WHEN 'true' THEN 1 ELSE 0 END WHERE ${column} IN ('true', 'false');`,
        failure: `[DB] boolean backfill failed for ${t}.${c}`,
      };
    });
}

function redactSensitiveColumns(deps: MigrationDeps): MigrationStatement[] {
  return Object.entries(deps.sensitiveColumns)
    .filter(([, columns]) => columns.length > 0)
    .map(([table, columns]) => ({
      query: `UPDATE ${quoteIdentifier(table)} SET ${columns
        .map((c) => `${quoteIdentifier(c)} = NULL`)
        .join(', ')} WHERE dek_iv IS NOT NULL AND dek_cipher IS NOT NULL;`,
      failure: `[DB] sensitive-column redaction failed for ${table}`,
    }));
}

function deleteCursors(stores: readonly string[]): MigrationStatement[] {
  return stores.map((store) => ({
    query: 'DELETE FROM _meta WHERE key = ?;',
    values: [`lastSync_${store}`],
  }));
}

type RemadeTable = keyof typeof REMADE_TABLE_INDEXES;

/** A table dropped and made again in its current form, with its indexes. */
function remadeTable(table: RemadeTable): string {
  const form = TABLE_FORMS.get(table)!;
  const made = [createTableSql(form), ...form.unique.map((u) => uniqueIndexSql(form, u))];
  return [
    `DROP TABLE IF EXISTS ${table};`,
    ...made.map((s) => `${s};`),
    REMADE_TABLE_INDEXES[table],
  ].join('\n');
}

/** A table brought to its current form where it is not, every row kept, with its indexes. */
async function broughtToForm(db: Sql, logger: DbLogger, table: RemadeTable) {
  const statements = await tableFormStatements(db, logger, [table]);
  if (!statements.length) return [];
  const indexes = splitStatements(REMADE_TABLE_INDEXES[table]).map((query) => ({ query }));
  return [...statements, ...indexes];
}

/** The one-time migrations, in the order they run. */
export function oneTimeMigrations(deps: MigrationDeps): OneTimeMigration[] {
  return [
    {
      key: 'mid_term_reports_v2_rebuild_lastsync_fix',
      sql: remadeTable('mid_term_reports'),
      resetStores: ['mid_term_reports'],
    },
    {
      key: 'terminal_reports_v2_rebuild_lastsync_fix',
      sql: remadeTable('terminal_reports'),
      resetStores: ['terminal_reports'],
    },
    { key: 'boolean_text_backfill_v1', statements: backfillBooleanText, tolerant: true },
    {
      key: 'sensitive_column_redaction_v1',
      statements: async () => redactSensitiveColumns(deps),
      tolerant: true,
    },
    { key: 'grade_records_answers_resync_v1', resetStores: ['grade_records'] },
    {
      key: 'admin_draft_questions_cleanup_v1',
      statements: async (_db, dbName) =>
        isRoleDatabase('admin', dbName)
          ? [{ query: "DELETE FROM questions WHERE status = 'DRAFT';" }]
          : [],
    },
    { key: 'questions_fts_content_rebuild_v1', sql: REBUILD_QUESTIONS_SEARCH },
    { key: 'sessions_school_and_term_order_resync_v1', resetStores: ['sessions'] },
    { key: 'classes_school_resync_v1', resetStores: ['classes'] },
    { key: 'exam_type_settings_resync_v1', resetStores: ['exam_types'] },
    {
      key: 'teacher_scope_resync_v1',
      statements: async (_db, dbName) =>
        isRoleDatabase('teacher', dbName) ? deleteCursors(TEACHER_SCOPED_STORES) : [],
    },
    { key: 'classes_status_resync_v1', resetStores: ['classes'] },
    { key: 'assignments_questions_resync_v1', resetStores: ['assignments'] },
    { key: 'availability_times_resync_v1', resetStores: ['teacher_availability', 'facilities'] },
    { key: 'events_importance_resync_v1', resetStores: ['events'] },
    { key: 'assignments_opens_at_resync_v1', resetStores: ['assignments'] },
    // Pages of these stores could not be stored while their tables lacked the server's fields.
    {
      key: 'whole_record_pulls_resync_v1',
      resetStores: [
        'period_attendance',
        'staff_duties',
        'lesson_notes',
        'lesson_summaries',
        'lesson_key_points',
      ],
    },
    {
      key: 'all_stores_resync_v1',
      sql: "DELETE FROM _meta WHERE key LIKE 'lastSync\\_%' ESCAPE '\\';",
    },
    // Absence reasons were kept in clear. A sealed row holds its reason in the envelope; a clean
    // plain row gets it back, sealed, from the full download that follows; a row with changes
    // not yet sent keeps it until the server's copy replaces it.
    {
      key: 'attendance_reason_sealing_v1',
      sql: `UPDATE attendance SET reason = NULL WHERE reason IS NOT NULL
        AND ((dek_iv IS NOT NULL AND dek_cipher IS NOT NULL) OR COALESCE(is_dirty, 0) = 0);`,
      resetStores: ['attendance'],
    },
    // A trip may have no driver: a file whose trips table required one has it made again.
    {
      key: 'trip_sessions_driver_optional_v1',
      statements: (db) => broughtToForm(db, deps.logger, 'trip_sessions'),
    },
    // Search rows made before the triggers found them by their source row's rowid.
    { key: 'search_rows_keyed_by_rowid_v1', sql: REKEY_SEARCH_TABLES },
    { key: 'question_search_rows_keyed_by_rowid_v1', sql: REKEY_QUESTIONS_SEARCH },
    // Runs again whenever a store's shape changes its table's form.
    {
      key: `table_forms_${tableFormsMark()}`,
      statements: (db) => tableFormStatements(db, deps.logger),
    },
  ];
}

export const MIGRATION_MARK_PREFIX = 'onetime_migration:';

function markOf(migration: OneTimeMigration, now: () => Date): MigrationStatement {
  return {
    query: 'INSERT OR REPLACE INTO _meta (key, value) VALUES (?, ?);',
    values: [`${MIGRATION_MARK_PREFIX}${migration.key}`, now().toISOString()],
  };
}

/** The marks of every migration: a file made in the current form needs none of them. */
export function allMarks(
  migrations: readonly OneTimeMigration[],
  now: () => Date,
): MigrationStatement[] {
  return migrations.map((m) => markOf(m, now));
}

async function runOne(
  db: Sql,
  dbName: string,
  migration: OneTimeMigration,
  logger: DbLogger,
  now: () => Date,
): Promise<void> {
  const batch: MigrationStatement[] = [
    ...(migration.sql
      ? splitStatements(migration.sql).map((query) => ({ query: `${query};` }))
      : []),
    ...((await migration.statements?.(db, dbName)) ?? []),
    ...deleteCursors(migration.resetStores ?? []),
    markOf(migration, now),
  ];
  if (!migration.tolerant) {
    await db.executeBatch(batch, 'allOrNothing');
    return;
  }
  const outcomes = await db.executeBatch(batch, 'tolerant');
  const markFailure = batchError(outcomes[batch.length - 1]);
  if (markFailure !== null) throw new Error(markFailure);
  batch.forEach((statement, i) => {
    const error = batchError(outcomes[i]);
    if (error !== null)
      logger.warn(`${statement.failure ?? '[DB] migration statement failed'}: ${error}`);
  });
}

/**
 * Runs each migration not yet done, in order, each as one batch; one failing does not stop the
 * others.
 */
export async function runOneTimeMigrations(
  db: Sql,
  dbName: string,
  migrations: readonly OneTimeMigration[],
  done: ReadonlySet<string>,
  logger: DbLogger,
  now: () => Date,
): Promise<void> {
  for (const migration of migrations) {
    if (done.has(migration.key)) continue;
    try {
      await runOne(db, dbName, migration, logger, now);
    } catch (error) {
      logger.warn(
        `[DB] one-time migration "${migration.key}" failed, will retry next launch: ${errorMessage(error)}`,
      );
    }
  }
}
