// The checks an assessment passes before it is saved, here or on the server.
import { DB } from '@/db';

/** How an assessment's category reads; a stored assessment without one is internal. */
export const EXAM_CATEGORY_LABELS: Readonly<Record<string, string>> = {
  INTERNAL: 'Internal',
  ENTRANCE: 'Entrance',
};

export interface AssessmentKey {
  name: string;
  termId: string | null | undefined;
  cassId?: string | null;
}

interface StoredExam {
  id?: unknown;
  name?: unknown;
  cassId?: unknown;
}

const folded = (v: unknown) => (typeof v === 'string' ? v.trim().toLowerCase() : '');

async function termRows(termId: string): Promise<StoredExam[]> {
  try {
    return (await DB.getByField('exams', 'term_id', termId)) as StoredExam[];
  } catch {
    // An unreadable store cannot prove a clash; the server checks again.
    return [];
  }
}

async function cassRows(cassId: string): Promise<StoredExam[]> {
  try {
    const filter = await DB.storeFilter('exams', { cassId });
    return (await DB.getPage('exams', 2, 0, filter)).items as StoredExam[];
  } catch {
    return [];
  }
}

/**
 * The refusal for a name already used in the term (case and surrounding spaces ignored) or a
 * CASS component already linked to another assessment; null when neither holds.
 */
export async function checkAssessmentUnique(
  { name, termId, cassId }: AssessmentKey,
  ownId: string | null,
): Promise<string | null> {
  const trimmed = name.trim();
  if (trimmed && termId) {
    const clash = (await termRows(termId)).find(
      (e) => e.id !== ownId && folded(e.name) === trimmed.toLowerCase(),
    );
    if (clash) return `An assessment named "${trimmed}" already exists in this term.`;
  }
  if (cassId) {
    const linked = (await cassRows(cassId)).find((e) => e.id !== ownId);
    if (linked)
      return `This CASS component is already linked to "${String(linked.name ?? '')}". Each CASS component can only be assigned to one assessment.`;
  }
  return null;
}

/** The first of the four required fields that is missing, as its message. */
export function missingAssessmentField(fields: {
  name: string;
  session: string;
  term: string;
  date: string;
}): string | null {
  if (!fields.name.trim()) return 'Assessment name is required';
  if (!fields.session) return 'Session is required';
  if (!fields.term) return 'Term is required';
  if (!fields.date) return 'Assessment date is required';
  return null;
}
