// A mid-term report between this computer and the server: the server's window becomes the two
// stored period columns, one student keeps one report per term here, and what goes back to the
// server carries plain ids, never the client's type names or nested record ids.
import { DB } from '@/db';
import { withoutTypenames } from '@tvh/common/data/withoutTypenames';
import { isDirtyRow, studentIdOf, textOf } from '../weekly/weeklyReportRecord';
import { keepServerCopy } from '@/ui/data/keepServerCopy';

type Loose = Record<string, unknown>;

export const MID_TERM_STORE = 'mid_term_reports';

const objectOf = (v: unknown): Loose =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Loose) : {};

const idOf = (v: unknown): string | null => {
  const id = v && typeof v === 'object' ? textOf((v as Loose).id) : textOf(v);
  return id || null;
};

export const termIdOf = (report: Loose): string =>
  textOf(report.termId) || (idOf(report.term) ?? '');

/** The id of a report made on this computer for the student's term. */
export const localMidTermId = (studentId: string, termId: string) => `local_${studentId}_${termId}`;

/** A server report as the store keeps it. */
export function storedMidTerm(report: Loose, now: string): Loose {
  const { midTermPeriod, ...rest } = withoutTypenames(report);
  const period = objectOf(midTermPeriod);
  return {
    ...rest,
    midtermPeriodStart: textOf(period.startDate) || null,
    midtermPeriodEnd: textOf(period.endDate) || null,
    updatedAt: now,
  };
}

async function otherCopies(report: Loose): Promise<Loose[]> {
  const student = studentIdOf(report);
  const term = termIdOf(report);
  if (!student || !term) return [];
  const rows = (await DB.getByField(MID_TERM_STORE, 'student_id', student)) as Loose[];
  return rows.filter((r) => textOf(r.id) !== textOf(report.id) && termIdOf(r) === term);
}

/**
 * A report the server has just made or saved: the student's other copy for the term (a local
 * draft or an older server copy) goes first, and the server's is kept clean.
 */
export async function keepMidTermReport(report: Loose, now: string): Promise<void> {
  const others = await otherCopies(report);
  await DB.removeMany(
    MID_TERM_STORE,
    others.map((r) => textOf(r.id)),
  );
  await keepServerCopy(MID_TERM_STORE, storedMidTerm(report, now));
}

/**
 * Reports a read brought, kept as above unless this computer holds unsent changes to that
 * student's term, which the sync engine still has to send. Answers how many were kept.
 */
export async function keepFetchedMidTermReports(reports: Loose[], now: string): Promise<number> {
  let kept = 0;
  for (const report of reports) {
    if (!textOf(report.id)) continue;
    const own = (await DB.get(MID_TERM_STORE, report.id)) as Loose | null;
    if (own && isDirtyRow(own)) continue;
    if ((await otherCopies(report)).some(isDirtyRow)) continue;
    await keepMidTermReport(report, now);
    kept += 1;
  }
  return kept;
}

/** A nested object as the server takes it: no type name and no id of its own. */
function bare(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(bare);
  if (!value || typeof value !== 'object') return value;
  const out: Loose = {};
  for (const [k, v] of Object.entries(value as Loose)) {
    if (k !== '__typename' && k !== 'id') out[k] = bare(v);
  }
  return out;
}

function subjectForServer(entry: unknown): Loose {
  const e = objectOf(entry);
  const out = bare(e) as Loose;
  out.subject = idOf(e.subject) ?? idOf(e.id);
  if (Array.isArray(e.cass))
    out.cass = e.cass.map((c) => ({ ...(bare(c) as Loose), cass: idOf(objectOf(c).cass) }));
  return out;
}

export interface MidTermContent {
  status?: string;
  academicProgress?: unknown[];
  behavioralNotes?: unknown;
  strengths?: string[];
  areasForImprovement?: string[];
  recommendations?: string[];
  teacherComments?: string;
}

/** The content of a create or update, as the server takes it. */
export function midTermContentForServer(content: MidTermContent): Loose {
  const out: Loose = {};
  if (content.status !== undefined) out.status = content.status;
  if (content.academicProgress !== undefined)
    out.academicProgress = content.academicProgress.map(subjectForServer);
  if (content.behavioralNotes !== undefined) out.behavioralNotes = bare(content.behavioralNotes);
  for (const key of [
    'strengths',
    'areasForImprovement',
    'recommendations',
    'teacherComments',
  ] as const)
    if (content[key] !== undefined) out[key] = content[key];
  return out;
}

export interface MidTermOwner {
  studentId: string;
  classId: string;
  teacherId: string;
  termId: string;
  schoolId: string;
}

/** The empty draft the class tab makes on this computer when generating offline. */
export function offlineMidTermDraft(owner: MidTermOwner, now: string): Loose {
  return {
    id: localMidTermId(owner.studentId, owner.termId),
    studentId: owner.studentId,
    student: owner.studentId,
    classId: owner.classId,
    teacherId: owner.teacherId,
    termId: owner.termId,
    schoolId: owner.schoolId,
    status: 'DRAFT',
    isAutoGenerated: false,
    academicProgress: [],
    behavioralNotes: {
      attendance: {
        totalDaysPresent: 0,
        totalDaysAbsent: 0,
        totalDaysExcused: 0,
        totalTardiness: 0,
        totalSchoolDays: 0,
      },
      conduct: 'SATISFACTORY',
      behavioralPoints: 100,
      notes: '',
    },
    strengths: [],
    areasForImprovement: [],
    recommendations: [],
    teacherComments: '',
    createdAt: now,
    updatedAt: now,
  };
}
