// The three signed-in roles of the page, as data: every layer reads its role literals from here
// (routes, database names, store lists by role), so one table decides them all.

export type RoleKey = 'admin' | 'teacher' | 'non-teaching-staff';

export interface RoleConfig {
  readonly key: RoleKey;
  /** Where the role's own area starts. */
  readonly areaRoute: string;
  /** Where the role signs in. */
  readonly signInRoute: string;
  /** The role's local database is this prefix, a hyphen and the user id. */
  readonly databasePrefix: string;
}

export const ROLE_KEYS: readonly RoleKey[] = ['admin', 'teacher', 'non-teaching-staff'];

export const ROLES: Readonly<Record<RoleKey, RoleConfig>> = {
  admin: {
    key: 'admin',
    areaRoute: '/admin',
    signInRoute: '/login/admin',
    databasePrefix: 'tarven-admin',
  },
  teacher: {
    key: 'teacher',
    areaRoute: '/teacher',
    signInRoute: '/login/teacher',
    databasePrefix: 'tarven-teacher',
  },
  'non-teaching-staff': {
    key: 'non-teaching-staff',
    areaRoute: '/non-teaching-staff',
    signInRoute: '/login/non-teaching-staff',
    databasePrefix: 'tarven-non-teaching-staff',
  },
};

export function isRoleKey(value: unknown): value is RoleKey {
  return typeof value === 'string' && (ROLE_KEYS as readonly string[]).includes(value);
}

/** The name of a user's local database: the role's prefix, a hyphen and the user id. */
export function roleDatabaseName(role: RoleKey, userId: string): string {
  return `${ROLES[role].databasePrefix}-${userId}`;
}

/** Whether a database name belongs to the given role. */
export function isRoleDatabase(role: RoleKey, dbName: string): boolean {
  return dbName.startsWith(`${ROLES[role].databasePrefix}-`);
}
