import type { App } from '../../appTypes.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { personName, refOf } from '../../ledger/ledger.js';
import { recordObject, trimmedText } from '../platform/input.js';
import { adminOwner, live, type OpsFinding, type OpsRule } from './opsFindings.js';

// The Control Room's "approval waiting": every request that waits for the administrator's
// decision. One item per request, owned by the administrator, counted from when it was made;
// deciding it (approve, refuse, decline, reject) takes it off the list, so the next check sees
// it fixed.

interface WaitingRequest {
  /** A short name for the kind of request, in the item's key. */
  name: string;
  store: string;
  waits(data: RecordData): boolean;
  /** What the request is, for the item's title. */
  what(app: App, data: RecordData): string;
  /** When it was made: the first of these fields that holds a time, else the record's creation. */
  madeAt: readonly string[];
  target: string;
}

const pending = (field: string) => (data: RecordData) => data[field] === 'PENDING';
const nameIn = (app: App, store: string, id: unknown) => {
  const rec = typeof id === 'string' ? app.records.get(store, refOf(id) ?? id) : null;
  return rec && !rec.deleted ? personName(rec.data) : '';
};
const gradeStudent = (app: App, data: RecordData) =>
  nameIn(app, 'students', refOf(data.student)) || 'a student';

const WAITING: readonly WaitingRequest[] = [
  {
    name: 'TEACHER_SIGNUP',
    store: 'teachers',
    waits: pending('status'),
    what: (_app, d) => `Teacher sign-up: ${personName(d) || 'a new teacher'}`,
    madeAt: [],
    target: 'STAFF_PENDING',
  },
  {
    name: 'STAFF_SIGNUP',
    store: 'non_teaching_staff',
    waits: pending('status'),
    what: (_app, d) => `Non-teaching staff sign-up: ${personName(d) || 'a new staff member'}`,
    madeAt: [],
    target: 'STAFF_PENDING_NON_TEACHING',
  },
  {
    name: 'GRADE_DELETION',
    store: 'grade_records',
    waits: pending('deletionStatus'),
    what: (app, d) => `Request to delete a grade of ${gradeStudent(app, d)}`,
    madeAt: ['deletionRequestedAt'],
    target: 'GRADE_DELETIONS',
  },
  {
    name: 'GRADE_CHANGE',
    store: 'grade_records',
    waits: pending('modificationRequestStatus'),
    what: (app, d) => `Request to change a locked grade of ${gradeStudent(app, d)}`,
    madeAt: ['modificationRequestedAt'],
    target: 'GRADE_CHANGES',
  },
  {
    name: 'MOVEMENT',
    store: 'movement_requests',
    waits: pending('status'),
    what: (_app, d) =>
      `${trimmedText(d.staffName) || 'A staff member'} asks to ${d.kind === 'PLANNED' ? 'leave the school' : 'have a movement approved'}`,
    madeAt: ['createdAt'],
    target: 'STAFF_ATTENDANCE',
  },
  {
    name: 'LESSON_EXCUSE',
    store: 'period_attendance',
    waits: (d) => recordObject(d.excuse).status === 'PENDING',
    what: (app, d) =>
      `Excuse for a missed lesson: ${nameIn(app, 'teachers', refOf(d.teacher)) || 'a teacher'}`,
    madeAt: ['excuseAt'],
    target: 'EXCUSES',
  },
  // A check-in from a phone other than the registered one waits for the administrator.
  ...['teachers', 'non_teaching_staff'].map(
    (store): WaitingRequest => ({
      name: 'NEW_PHONE',
      store,
      waits: (d) => Boolean(d.pendingDeviceAt),
      what: (_app, d) => `New phone to approve: ${personName(d) || 'a staff member'}`,
      madeAt: ['pendingDeviceAt'],
      target: 'PHONES',
    }),
  ),
  {
    name: 'PARENT_LINK',
    store: 'parent_student_links',
    waits: pending('status'),
    what: (app, d) =>
      `Parent asks to be linked to ${nameIn(app, 'students', refOf(d.student)) || 'a student'}`,
    madeAt: ['requestedAt'],
    target: 'PARENT_LINKS',
  },
  {
    name: 'SCHEME',
    store: 'schemes_of_work',
    waits: (d) => d.status === 'PENDING_ADMIN_APPROVAL',
    what: (_app, d) => `Scheme of work to approve: ${trimmedText(d.displayName) || 'a scheme'}`,
    madeAt: ['submittedAt'],
    target: 'SCHEME_REVIEW',
  },
];

function madeAtOf(rec: StoredRecord, fields: readonly string[], now: Date): Date {
  const excuse = recordObject(rec.data.excuse);
  const candidates = [
    ...fields.map((f) => (f === 'excuseAt' ? (excuse.submittedAt ?? excuse.at) : rec.data[f])),
    rec.data.createdAt,
  ];
  for (const value of candidates) {
    const t = Date.parse(trimmedText(value));
    if (Number.isFinite(t)) return new Date(t);
  }
  return now;
}

export const approvalWaiting: OpsRule = (app, school, now) =>
  WAITING.flatMap((request) =>
    live(app, request.store, school)
      .filter((rec) => request.waits(rec.data))
      .map((rec): OpsFinding => {
        const what = request.what(app, rec.data);
        return {
          key: `APPROVAL_WAITING:${request.name}:${rec.id}`,
          kind: 'APPROVAL_WAITING',
          title: what,
          detail: 'It waits for your decision.',
          count: null,
          subjectLabel: what,
          day: null,
          target: { kind: request.target, id: null },
          owner: adminOwner(school),
          dueFrom: madeAtOf(rec, request.madeAt, now),
        };
      }),
  );
