// Finds people by name among the tables a role names, for ballots and manual picks.
import { DB } from '@/db';
import type { PersonModel } from './nomineeRanking';

export interface FoundPerson {
  id: string;
  firstName: string;
  lastName: string;
  image: string | null;
  model: PersonModel;
}

export const SEARCH_LIMIT = 12;

const TABLES: Record<PersonModel, string> = {
  Student: 'students',
  Teacher: 'teachers',
  NonTeachingStaff: 'non_teaching_staff',
};

export const MODEL_OF_TABLE: Record<string, PersonModel> = {
  students: 'Student',
  teachers: 'Teacher',
  non_teaching_staff: 'NonTeachingStaff',
};

export function modelsOfRole(role: string): PersonModel[] {
  if (role === 'ALL_STAFF') return ['Teacher', 'NonTeachingStaff'];
  if (role === 'TEACHER') return ['Teacher'];
  if (role === 'NON_TEACHING_STAFF') return ['NonTeachingStaff'];
  return ['Student'];
}

interface Row {
  id: string;
  first_name: string | null;
  last_name: string | null;
  image: string | null;
}

export async function searchPeople(
  role: string,
  schoolId: string | null | undefined,
  text: string,
  limit = SEARCH_LIMIT,
): Promise<FoundPerson[]> {
  const handle = DB._getDb();
  if (!handle || !schoolId) return [];
  const like = `%${text.trim()}%`;
  const found: FoundPerson[] = [];
  for (const model of modelsOfRole(role)) {
    const rows = await handle.select<Row>(
      `SELECT id, first_name, last_name, image FROM ${TABLES[model]}
       WHERE school_id = ? AND COALESCE(_deleted, 0) = 0
         AND (first_name LIKE ? OR last_name LIKE ?)
       ORDER BY last_name ASC LIMIT ?`,
      [schoolId, like, like, limit],
    );
    for (const r of rows)
      found.push({
        id: r.id,
        firstName: r.first_name ?? '',
        lastName: r.last_name ?? '',
        image: r.image ?? null,
        model,
      });
  }
  return found.sort((a, b) => a.lastName.localeCompare(b.lastName)).slice(0, limit);
}

/** Names of the people references point at, read by table: id → person. */
export async function peopleByRef(
  refs: readonly { id: string; model: string }[],
): Promise<Map<string, FoundPerson>> {
  const out = new Map<string, FoundPerson>();
  const handle = DB._getDb();
  if (!handle || refs.length === 0) return out;
  const byModel = new Map<PersonModel, Set<string>>();
  for (const ref of refs) {
    const model = (ref.model in TABLES ? ref.model : 'Student') as PersonModel;
    byModel.set(model, (byModel.get(model) ?? new Set()).add(ref.id));
  }
  for (const [model, ids] of byModel) {
    const list = [...ids];
    const rows = await handle.select<Row>(
      `SELECT id, first_name, last_name, image FROM ${TABLES[model]}
       WHERE id IN (SELECT value FROM json_each(?))`,
      [JSON.stringify(list)],
    );
    for (const r of rows)
      out.set(r.id, {
        id: r.id,
        firstName: r.first_name ?? '',
        lastName: r.last_name ?? '',
        image: r.image ?? null,
        model,
      });
  }
  return out;
}
