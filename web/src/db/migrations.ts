import { isRoleDatabase } from '../config/roles';
import { errorMessage, quoteIdentifier, type SqlHandle } from './connection';
import type { DbLogger } from './context';
import { MID_TERM_REPORTS_TABLE, TERMINAL_REPORTS_TABLE } from './schema/reportTables';
import { REBUILD_QUESTIONS_SEARCH } from './schema/searchTables';
import { splitStatements } from './splitter';
import { TEACHER_SCOPED_STORES } from './teacherScope';

/**
 * A change made once per database file. Its mark (`_meta` `onetime_migration:<key>`) is written
 * only after it succeeded, so a failed one runs again at the next open.
 */
export interface OneTimeMigration {
  readonly key: string;
  /** SQL run through the splitter; any failing statement fails the migration. */
  readonly sql?: string;
  readonly run?: (db: SqlHandle, dbName: string) => Promise<void>;
  /** Stores whose pull cursor is deleted afterwards, so they are downloaded again in full. */
  readonly resetStores?: readonly string[];
}

export interface MigrationDeps {
  readonly logger: DbLogger;
  readonly sensitiveColumns: Readonly<Record<string, readonly string[]>>;
}

const SEARCH_TABLE = /(_fts|_fts_(content|data|idx|docsize|config))$/;

async function backfillBooleanText(db: SqlHandle, logger: DbLogger): Promise<void> {
  const tables = await db.select<{ name: string }>(
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
  );
  for (const { name } of tables) {
    if (SEARCH_TABLE.test(name)) continue;
    const columns = await db.select<{ name: string; type: string }>(
      `PRAGMA table_info(${quoteIdentifier(name)})`,
    );
    for (const column of columns) {
      if (column.type.toUpperCase() !== 'INTEGER') continue;
      const c = quoteIdentifier(column.name);
      try {
        await db.execute(
          `UPDATE ${quoteIdentifier(name)} SET ${c} = CASE ${c} WHEN 'true' THEN 1 ELSE 0 END WHERE ${c} IN ('true', 'false');`,
        );
      } catch (error) {
        logger.warn(
          `[DB] boolean backfill failed for ${name}.${column.name}: ${errorMessage(error)}`,
        );
      }
    }
  }
}

async function redactSensitiveColumns(db: SqlHandle, deps: MigrationDeps): Promise<void> {
  for (const [table, columns] of Object.entries(deps.sensitiveColumns)) {
    if (columns.length === 0) continue;
    const sets = columns.map((c) => `${quoteIdentifier(c)} = NULL`).join(', ');
    try {
      await db.execute(
        `UPDATE ${quoteIdentifier(table)} SET ${sets} WHERE dek_iv IS NOT NULL AND dek_cipher IS NOT NULL;`,
      );
    } catch (error) {
      deps.logger.warn(
        `[DB] sensitive-column redaction failed for ${table}: ${errorMessage(error)}`,
      );
    }
  }
}

async function deleteCursors(db: SqlHandle, stores: readonly string[]): Promise<void> {
  for (const store of stores) {
    await db.execute('DELETE FROM _meta WHERE key = ?;', [`lastSync_${store}`]);
  }
}

/** The one-time migrations, in the order they run. */
export function oneTimeMigrations(deps: MigrationDeps): OneTimeMigration[] {
  return [
    {
      key: 'mid_term_reports_v2_rebuild_lastsync_fix',
      sql: `DROP TABLE IF EXISTS mid_term_reports;\n${MID_TERM_REPORTS_TABLE}`,
      resetStores: ['mid_term_reports'],
    },
    {
      key: 'terminal_reports_v2_rebuild_lastsync_fix',
      sql: `DROP TABLE IF EXISTS terminal_reports;\n${TERMINAL_REPORTS_TABLE}`,
      resetStores: ['terminal_reports'],
    },
    { key: 'boolean_text_backfill_v1', run: (db) => backfillBooleanText(db, deps.logger) },
    { key: 'sensitive_column_redaction_v1', run: (db) => redactSensitiveColumns(db, deps) },
    { key: 'grade_records_answers_resync_v1', resetStores: ['grade_records'] },
    {
      key: 'admin_draft_questions_cleanup_v1',
      async run(db, dbName) {
        if (isRoleDatabase('admin', dbName)) {
          await db.execute("DELETE FROM questions WHERE status = 'DRAFT';");
        }
      },
    },
    { key: 'questions_fts_content_rebuild_v1', sql: REBUILD_QUESTIONS_SEARCH },
    { key: 'sessions_school_and_term_order_resync_v1', resetStores: ['sessions'] },
    { key: 'classes_school_resync_v1', resetStores: ['classes'] },
    { key: 'exam_type_settings_resync_v1', resetStores: ['exam_types'] },
    {
      key: 'teacher_scope_resync_v1',
      async run(db, dbName) {
        if (isRoleDatabase('teacher', dbName)) await deleteCursors(db, TEACHER_SCOPED_STORES);
      },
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
  ];
}

export const MIGRATION_MARK_PREFIX = 'onetime_migration:';

/** Runs every migration without a mark, in order; one failing does not stop the others. */
export async function runOneTimeMigrations(
  db: SqlHandle,
  dbName: string,
  migrations: readonly OneTimeMigration[],
  logger: DbLogger,
  now: () => Date,
): Promise<void> {
  for (const migration of migrations) {
    const mark = `${MIGRATION_MARK_PREFIX}${migration.key}`;
    try {
      const done = await db.select('SELECT 1 FROM _meta WHERE key = ?;', [mark]);
      if (done.length > 0) continue;
      if (migration.sql) {
        for (const statement of splitStatements(migration.sql)) await db.execute(`${statement};`);
      }
      if (migration.run) await migration.run(db, dbName);
      await deleteCursors(db, migration.resetStores ?? []);
      await db.execute('INSERT OR REPLACE INTO _meta (key, value) VALUES (?, ?);', [
        mark,
        now().toISOString(),
      ]);
    } catch (error) {
      logger.warn(
        `[DB] one-time migration "${migration.key}" failed, will retry next launch: ${errorMessage(error)}`,
      );
    }
  }
}
