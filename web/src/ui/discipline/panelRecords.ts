// The read-only panel's records as the local copy gives them, filtered as the server would.

type Rec = Record<string, unknown>;

export interface PanelFilters {
  classId?: string | null;
  studentId?: string | null;
  termId?: string | null;
  category?: string | null;
  severity?: string | null;
}

export interface PanelRecord {
  id: string;
  date?: string | null;
  title?: string | null;
  category?: string | null;
  severity?: string | null;
  status?: string | null;
  description?: string | null;
  actionTaken?: string | null;
  resolution?: string | null;
  witnesses?: string[] | null;
  parentNotified?: boolean | null;
  parentNotifiedAt?: string | null;
  createdAt?: string | null;
  student?: {
    id: string;
    firstName?: string | null;
    lastName?: string | null;
    classId?: string | null;
  } | null;
  term?: { id: string; name?: string | null } | null;
}

const text = (v: unknown): string | null =>
  v === null || v === undefined || v === '' ? null : String(v);
const idOf = (v: unknown): string | null =>
  v && typeof v === 'object' ? text((v as Rec).id) : text(v);
const deleted = (r: Rec) => r._deleted === 1 || r._deleted === true;

function witnessesOf(v: unknown): string[] {
  if (Array.isArray(v)) return v.map(String);
  if (typeof v === 'string' && v.startsWith('[')) {
    try {
      const parsed: unknown = JSON.parse(v);
      return Array.isArray(parsed) ? parsed.map(String) : [];
    } catch {
      return [];
    }
  }
  return [];
}

/**
 * Joins each local record to its student and term, keeps those matching every given filter
 * (the class by where the student is now) and puts the newest day first.
 */
export function localPanelRecords(
  records: readonly Rec[],
  students: readonly Rec[],
  terms: readonly Rec[],
  filters: PanelFilters,
): PanelRecord[] {
  const studentById = new Map(students.map((s) => [String(s.id), s]));
  const termById = new Map(terms.map((t) => [String(t.id), t]));
  const out: PanelRecord[] = [];
  for (const r of records) {
    if (deleted(r)) continue;
    const studentRef = text(r.studentId) ?? idOf(r.student);
    const termRef = text(r.termId) ?? idOf(r.term);
    const s = studentRef ? studentById.get(studentRef) : undefined;
    const t = termRef ? termById.get(termRef) : undefined;
    const student = studentRef
      ? {
          id: studentRef,
          firstName: text(s?.firstName),
          lastName: text(s?.lastName),
          classId: text(s?.classId) ?? idOf(s?.class),
        }
      : null;
    if (filters.studentId && student?.id !== filters.studentId) continue;
    if (filters.classId && student?.classId !== filters.classId) continue;
    if (filters.termId && termRef !== filters.termId) continue;
    if (filters.category && r.category !== filters.category) continue;
    if (filters.severity && r.severity !== filters.severity) continue;
    out.push({
      id: String(r.id),
      date: text(r.date),
      title: text(r.title),
      category: text(r.category),
      severity: text(r.severity),
      status: text(r.status),
      description: text(r.description),
      actionTaken: text(r.actionTaken),
      resolution: text(r.resolution),
      witnesses: witnessesOf(r.witnesses),
      parentNotified: r.parentNotified === 1 || r.parentNotified === true,
      parentNotifiedAt: text(r.parentNotifiedAt),
      createdAt: text(r.createdAt),
      student,
      term: termRef ? { id: termRef, name: text(t?.name) } : null,
    });
  }
  return out.sort((a, b) => (b.date ?? '').localeCompare(a.date ?? ''));
}
