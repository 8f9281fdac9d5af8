import type { App, RequestCtx } from '../../appTypes.js';
import type { TokenClaims } from '../../auth/jwt.js';
import { badInput } from '../../graphql/errors.js';
import type { RootFields } from '../../graphql/execute.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { ANALYTICS_PERIODS, type AnalyticsPeriod } from '@tvh/common/config/serverAnalytics';
import { requireRole } from '../platform/guard.js';
import { currentTermId } from '../students/studentPage.js';
import { refId, type Input } from '../staff/staffRecords.js';
import { jsonList, objectInput, trimmedText } from '../platform/input.js';
import { count, dateText, MOST_DETAIL_ROWS, percentText, rateOf, sentence } from './sectionText.js';
import { schoolSections } from './schoolSections.js';
import {
  ALL_TIME,
  filterWindow,
  inWindow,
  sessionLabel,
  windowOfTerms,
  type Window,
} from './analyticsWindow.js';

// Analytics only the server can give: the school's server-only sections and a staff member's own
// figures, both worked out on each read from the records the server holds, in the record shape
// the application draws for its local sections.

type Section = RecordData;

// ---- the server-only sections of the school --------------------------------------------------

function optionalId(v: unknown, what: string): string | null {
  if (v === undefined || v === null || v === '') return null;
  if (typeof v !== 'string') throw badInput(`The ${what} must be an id.`);
  return v;
}

function excludedKeys(v: unknown): Set<string> {
  if (v === undefined || v === null) return new Set();
  if (!Array.isArray(v) || v.some((k) => typeof k !== 'string'))
    throw badInput('Name the sections to leave out as a list of keys.');
  return new Set(v as string[]);
}

function schoolAnalyticsOnline(args: Input, ctx: RequestCtx): Section[] {
  const claims = requireRole(ctx, 'admin');
  const sessionId = optionalId(args.sessionId, 'session');
  const termId = optionalId(args.termId, 'term');
  const exclude = excludedKeys(args.exclude);
  const w = filterWindow(ctx.app, sessionId, termId);
  return schoolSections(ctx.app, claims.school, w).filter((s) => !exclude.has(String(s.key)));
}

// ---- a staff member's own figures ------------------------------------------------------------

/**
 * The records a period covers. A school with no current term or session set has nothing to
 * narrow by, so every record counts and the label says so.
 */
function periodWindow(app: App, school: string, period: AnalyticsPeriod): Window {
  if (period === 'ALL') return ALL_TIME;
  const record = app.records.get('schools', school)?.data ?? {};
  const sessionId = refId(record.sessionId) ?? refId(record.session);
  const session = sessionId ? app.records.get('sessions', sessionId) : null;
  if (!session || session.deleted) return ALL_TIME;
  if (period === 'CURRENT_SESSION') {
    const ids = jsonList(session.data.terms)
      .map(refId)
      .filter((id): id is string => !!id);
    return windowOfTerms(app, ids, `${sessionLabel(session.data)} session`);
  }
  const termId = currentTermId(app, school);
  const term = termId ? app.records.get('terms', termId) : null;
  if (!termId || !term) return ALL_TIME;
  const name = trimmedText(term.data.name) || 'Current term';
  return windowOfTerms(app, [termId], `${name}, ${sessionLabel(session.data)}`);
}

function periodOf(v: unknown): AnalyticsPeriod {
  if (v === undefined || v === null) return 'CURRENT_TERM';
  const found = ANALYTICS_PERIODS.find((p) => p.value === v);
  if (!found) throw badInput('Choose the period: CURRENT_TERM, CURRENT_SESSION or ALL.');
  return found.value;
}

const newestFirst = (field: string) => (a: StoredRecord, b: StoredRecord) =>
  String(b.data[field] ?? '').localeCompare(String(a.data[field] ?? '')) || b.seq - a.seq;

function ownRecords(app: App, claims: TokenClaims, store: string, owner: string) {
  return app.records
    .list(store, { school: claims.school })
    .filter((r) => refId(r.data[owner]) === claims.sub);
}

function clockText(v: unknown): string {
  if (typeof v !== 'string' || Number.isNaN(Date.parse(v))) return '—';
  return new Date(v).toISOString().slice(11, 16);
}

function myAttendance(app: App, claims: TokenClaims, w: Window): Section {
  const records = ownRecords(app, claims, 'staff_attendance', 'staff')
    .filter((r) => inWindow(w, r.data.term, r.data.date))
    .filter((r) => !['', 'NOT_MARKED'].includes(trimmedText(r.data.status).toUpperCase()))
    .sort(newestFirst('date'));
  const status = (r: StoredRecord) => trimmedText(r.data.status).toUpperCase();
  const present = records.filter((r) => ['PRESENT', 'LATE'].includes(status(r))).length;
  const late = records.filter((r) => status(r) === 'LATE' || r.data.late === true).length;
  const rate = rateOf(present, records.length);
  const byStatus = new Map<string, number>();
  for (const r of records) byStatus.set(status(r), (byStatus.get(status(r)) ?? 0) + 1);
  return {
    __typename: 'AnalyticsSection',
    key: 'myAttendance',
    title: 'My attendance',
    note: 'Days you signed in, or were marked, in this period.',
    tiles: [
      { label: 'Days recorded', value: count(records.length), detail: 'records' },
      { label: 'Present', value: count(present), hint: 'Late arrivals count as present' },
      { label: 'Late', value: count(late), ...(late > 0 ? { tone: 'amber' } : {}) },
      {
        label: 'Attendance rate',
        value: percentText(rate),
        ...(rate === null ? {} : { tone: rate >= 90 ? 'green' : rate >= 75 ? 'amber' : 'red' }),
      },
    ],
    bests: [],
    charts: byStatus.size
      ? [
          {
            type: 'doughnut',
            title: 'Days by status',
            labels: [...byStatus.keys()].map(sentence),
            series: [{ label: 'Days', data: [...byStatus.values()] }],
          },
        ]
      : [],
    details: [
      {
        key: 'records',
        title: 'My attendance records',
        columns: [
          { key: 'date', label: 'Date' },
          { key: 'status', label: 'Status' },
          { key: 'signIn', label: 'Signed in' },
          { key: 'signOut', label: 'Signed out' },
        ],
        rows: records.slice(0, MOST_DETAIL_ROWS).map((r) => ({
          date: dateText(r.data.date),
          status: sentence(r.data.status),
          signIn: clockText(r.data.signInTime),
          signOut: clockText(r.data.signOutTime),
        })),
      },
    ],
  };
}

function studentName(app: App, id: string | null): string {
  const rec = id ? app.records.get('students', id) : null;
  const name = [trimmedText(rec?.data.firstName), trimmedText(rec?.data.lastName)]
    .filter(Boolean)
    .join(' ');
  return name || 'Unknown student';
}

function myTeaching(app: App, claims: TokenClaims, w: Window): Section {
  const assignments = ownRecords(app, claims, 'assignments', 'teacher')
    .filter((r) => inWindow(w, r.data.term, r.data.createdAt ?? r.data.dueDate))
    .sort(newestFirst('createdAt'));
  const handedIn = (r: StoredRecord) =>
    jsonList(r.data.submissions)
      .map(objectInput)
      .filter((s) => trimmedText(s.status).toLowerCase() !== 'pending');
  const submissions = assignments.flatMap((a) => handedIn(a).map((s) => ({ a, s })));
  const graded = assignments.reduce((n, a) => n + jsonList(a.data.gradeEntries).length, 0);
  return {
    __typename: 'AnalyticsSection',
    key: 'myTeaching',
    title: 'My teaching',
    note: 'Assignments you set in this period and the work handed in.',
    tiles: [
      { label: 'Assignments', value: count(assignments.length), detail: 'assignments' },
      { label: 'Submissions', value: count(submissions.length), detail: 'submissions' },
      { label: 'Graded', value: count(graded) },
    ],
    bests: [],
    charts: [],
    details: [
      {
        key: 'assignments',
        title: 'My assignments',
        columns: [
          { key: 'title', label: 'Assignment' },
          { key: 'due', label: 'Due' },
          { key: 'submissions', label: 'Submissions', align: 'right' },
        ],
        rows: assignments.slice(0, MOST_DETAIL_ROWS).map((a) => ({
          title: trimmedText(a.data.title) || 'Untitled',
          due: dateText(a.data.dueDate),
          submissions: count(handedIn(a).length),
        })),
      },
      {
        key: 'submissions',
        title: 'Work handed in',
        columns: [
          { key: 'student', label: 'Student' },
          { key: 'assignment', label: 'Assignment' },
          { key: 'status', label: 'Status' },
        ],
        rows: submissions.slice(0, MOST_DETAIL_ROWS).map(({ a, s }) => {
          const student = refId(s.student) ?? refId(s.studentId);
          return {
            student: studentName(app, student),
            assignment: trimmedText(a.data.title) || 'Untitled',
            status: sentence(s.status),
            ...(student ? { studentId: student } : {}),
          };
        }),
      },
    ],
  };
}

function myDuties(app: App, claims: TokenClaims, w: Window): Section {
  const duties = ownRecords(app, claims, 'staff_duties', 'staff')
    .filter((r) => inWindow(w, r.data.term, r.data.date))
    .sort(newestFirst('date'));
  const status = (r: StoredRecord) => trimmedText(r.data.status).toUpperCase();
  const completed = duties.filter((r) => status(r) === 'COMPLETED').length;
  const missed = duties.filter((r) => status(r) === 'MISSED').length;
  return {
    __typename: 'AnalyticsSection',
    key: 'myDuties',
    title: 'My duties',
    note: 'Duties given to you in this period.',
    tiles: [
      { label: 'Duties', value: count(duties.length), detail: 'duties' },
      { label: 'Completed', value: count(completed), ...(completed ? { tone: 'green' } : {}) },
      { label: 'Missed', value: count(missed), ...(missed ? { tone: 'red' } : {}) },
    ],
    bests: [],
    charts: [],
    details: [
      {
        key: 'duties',
        title: 'My duties',
        columns: [
          { key: 'title', label: 'Duty' },
          { key: 'date', label: 'Date' },
          { key: 'status', label: 'Status' },
        ],
        rows: duties.slice(0, MOST_DETAIL_ROWS).map((r) => ({
          title: trimmedText(r.data.title) || 'Duty',
          date: dateText(r.data.date),
          status: sentence(r.data.status),
        })),
      },
    ],
  };
}

function myStaffAnalytics(args: Input, ctx: RequestCtx) {
  const claims = requireRole(ctx, 'teacher', 'non-teaching-staff');
  const w = periodWindow(ctx.app, claims.school, periodOf(args.period));
  const sections = [myAttendance(ctx.app, claims, w)];
  if (claims.role === 'teacher') sections.push(myTeaching(ctx.app, claims, w));
  sections.push(myDuties(ctx.app, claims, w));
  return { __typename: 'MyStaffAnalytics', periodLabel: w.label, sections };
}

export const schoolAnalyticsFields: { query: RootFields<RequestCtx> } = {
  query: {
    schoolAnalyticsOnline: { type: 'AnalyticsSection', resolve: schoolAnalyticsOnline },
    myStaffAnalytics: { type: 'MyStaffAnalytics', resolve: myStaffAnalytics },
  },
};
