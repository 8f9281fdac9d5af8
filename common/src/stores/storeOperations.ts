// Which server operations keep each local store in step, per role, in sync order.
//
// Plain data on purpose: the devserver imports this module to know which store every
// operation reads and writes, so it must not pull in GraphQL or any browser code.
// Each store's declaration (./declared) gives its operation stem, its plain read and the fields
// each operation selects; this module only sets the order in which each role syncs them.

import type { RoleKey } from '../config/roles';
import { STORE_DECLARATIONS } from './declared';
import { selectFields } from './fieldSelection';
import { syncedNameOf, type SyncRole } from './storeCatalogue';
import type { StoreDeclaration } from './storeDeclaration';

export interface StoreOperations {
  /** Local store name, also sent as `storeName` in every pull and push. */
  readonly store: string;
  /** Pull query (`$input: SyncInput!`). */
  readonly pull: string;
  /** Result field of the pull query. */
  readonly pullField: string;
  /** The pull's `items` selection, or null: each page's records arrive as one JSON value. */
  readonly selection: string | null;
  /** Push mutation (`$input: SyncMutationInput!`), or null for a pull-only store. */
  readonly push: string | null;
  /** Result field of the push mutation, or null for a pull-only store. */
  readonly pushField: string | null;
  /** Plain read used by `fetch`, or null when `fetch` sends the pull query. */
  readonly read: string | null;
  /** Field under which `fetch` reads its records: the field of the operation actually sent. */
  readonly readField: string;
}

export interface PlainRead {
  readonly operation: string;
  readonly field: string;
  /** Type of the `$input` variable, exactly as the server declares it. */
  readonly inputType: string;
  /** The read's `items` selection. */
  readonly selection: string;
}

/** The subscription through which the server names stores that changed for a school. */
export const STORE_NOTICE = {
  operation: 'OnStoresChanged',
  field: 'storesChanged',
} as const;

/** Name of the fragment every push mutation spreads, and the type it is declared on. */
export const SYNC_RESULT_FRAGMENT = {
  name: 'SyncResult',
  onType: 'SyncMutationResult',
} as const;

const lowerFirst = (name: string) => name[0].toLowerCase() + name.slice(1);

function fieldsOf(declaration: StoreDeclaration): string {
  if (!declaration.fields) throw new Error(`The store ${declaration.name} declares no fields`);
  return declaration.fields;
}

function plainReadOf(declaration: StoreDeclaration): PlainRead | null {
  const read = declaration.read;
  if (!read) return null;
  const { operation, field, inputType } = read;
  return { operation, field, inputType, selection: selectFields(fieldsOf(declaration), read.pick) };
}

export const PLAIN_READS: readonly PlainRead[] = STORE_DECLARATIONS.flatMap(
  (d) => plainReadOf(d) ?? [],
);

/** The `items` selection of a plain read; fails for a read no store declares. */
export function plainReadSelection(operation: string): string {
  const read = PLAIN_READS.find((r) => r.operation === operation);
  if (!read) throw new Error(`No store declares the plain read ${operation}`);
  return read.selection;
}

function operationsOf(declaration: StoreDeclaration, role: SyncRole): StoreOperations {
  const sync = declaration[role]!;
  const pull = `Get${sync.stem}Changes`;
  const push = sync.pullOnly ? null : (sync.names?.push ?? `Sync${sync.stem}`);
  const pullField = sync.names?.pullField ?? lowerFirst(pull);
  const read = sync.fetchByRead ? plainReadOf(declaration) : null;
  if (sync.fetchByRead && !read) throw new Error(`The store ${declaration.name} has no plain read`);
  return {
    store: syncedNameOf(declaration, sync),
    pull,
    pullField,
    selection: sync.asJson ? null : selectFields(fieldsOf(declaration), sync.pick),
    push,
    pushField: push && (sync.names?.pushField ?? lowerFirst(push)),
    read: read?.operation ?? null,
    readField: read?.field ?? pullField,
  };
}

/**
 * A role's sync list: the stores in `order`, each with the operations its declaration gives.
 * Fails when the order names a store that declares no sync for the role, or leaves out one
 * that does, so a store can be neither synced undeclared nor declared and never synced.
 */
export function syncListOf(
  role: SyncRole,
  order: readonly string[],
  declarations: readonly StoreDeclaration[] = STORE_DECLARATIONS,
): StoreOperations[] {
  const syncing = new Map(
    declarations.flatMap((d) => {
      const sync = d[role];
      return sync ? [[syncedNameOf(d, sync), d] as const] : [];
    }),
  );
  const unknown = order.filter((store) => !syncing.has(store));
  if (unknown.length) throw new Error(`No ${role} sync declared for: ${unknown.join(', ')}`);
  const unordered = [...syncing.keys()].filter((store) => !order.includes(store));
  if (unordered.length) throw new Error(`Not in the ${role} sync order: ${unordered.join(', ')}`);
  return order.map((store) => operationsOf(syncing.get(store)!, role));
}

// The order in which each role syncs its stores: the school first, then what later stores'
// records refer to.
const ADMIN_SYNC_ORDER = [
  'school',
  'subjects',
  'subject_assignments',
  'sessions',
  'terms',
  'cass',
  'students',
  'teachers',
  'teacher_availability',
  'classes',
  'class_sections',
  'events',
  'exams',
  'exam_types',
  'questions',
  'assignments',
  'student_exam_sessions',
  'exam_access_codes',
  'timetable_constraints',
  'equipment',
  'equipment_units',
  'facilities',
  'awards',
  'award_assignments',
  'vote_sessions',
  'weekly_reports',
  'attendance',
  'grade_records',
  'transportation',
  'vehicle_movements',
  'disciplinary_records',
  'notifications',
  'terminal_reports',
  'mid_term_reports',
  'library_books',
  'book_loans',
  'vehicle_assignments',
  'trip_sessions',
  'wards',
  'rooms',
  'room_allocations',
  'duty_rosters',
  'activity_schedules',
  'non_teaching_staff',
  'staff_attendance',
  'staff_movement_logs',
  'payments',
  'invoices',
  'expenses',
  'equipment_assignments',
  'clubs',
  'scholarships',
  'teaching_aids',
  'timetables',
  'maintenance_logs',
  'daily_reports',
  'policies',
  'announcements',
  'lesson_notes',
  'lesson_summaries',
  'lesson_key_points',
  'scheme_of_work_weeks',
  'period_attendance',
  'staff_duties',
  'continuity_incidents',
];

const TEACHER_SYNC_ORDER = [
  'schools',
  'teachers',
  'sessions',
  'terms',
  'cass',
  'subjects',
  'classes',
  'class_sections',
  'subject_assignments',
  'teacher_availability',
  'questions',
  'assignments',
  'scheme_of_work_weeks',
  'lesson_notes',
  'lesson_summaries',
  'lesson_key_points',
  'students',
  'events',
  'exams',
  'exam_types',
  'weekly_reports',
  'attendance',
  'terminal_reports',
  'mid_term_reports',
  'notifications',
  'daily_reports',
  'grade_records',
  'teaching_aids',
  'staff_attendance',
  'timetables',
  'timetable_constraints',
  'disciplinary_records',
];

export const ADMIN_STORE_OPERATIONS: readonly StoreOperations[] = syncListOf(
  'admin',
  ADMIN_SYNC_ORDER,
);

export const TEACHER_STORE_OPERATIONS: readonly StoreOperations[] = syncListOf(
  'teacher',
  TEACHER_SYNC_ORDER,
);

/** Non-teaching staff keep no synced stores. */
export const STAFF_STORE_OPERATIONS: readonly StoreOperations[] = [];

/** The configuration lists by role key. */
export const STORE_OPERATIONS_BY_ROLE: Readonly<Record<RoleKey, readonly StoreOperations[]>> = {
  admin: ADMIN_STORE_OPERATIONS,
  teacher: TEACHER_STORE_OPERATIONS,
  'non-teaching-staff': STAFF_STORE_OPERATIONS,
};

/** Pulls whose `items` is one JSON value rather than a selection of fields. */
export const JSON_ITEM_PULLS: readonly string[] = [
  ...ADMIN_STORE_OPERATIONS,
  ...TEACHER_STORE_OPERATIONS,
].flatMap((row) => (row.selection === null ? [row.pull] : []));
