import type { App } from '../../appTypes.js';
import { personName } from '../../ledger/ledger.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { objectInput, trimmedText } from '../platform/input.js';
import { serverNow } from '../platform/serverClock.js';
import { idOf } from '../platform/schoolRecords.js';
import { absenceRun, SMS_MESSAGES } from './attendanceReports.js';

// The texts to parents that a student's attendance marks call for, on the write of the mark
// whichever path made it (a register, a push, a gate scan): absent today, absent the school's
// number of days in a row, and arrived after all once an absence text went. This server has no
// text gateway: each text is recorded as the gateway would report it and printed to the outbox,
// as its e-mails are. A student with no parent number on record gets a failed text saying so.

const SMS_LENGTH = 160;
const DEFAULT_RUN_ALERT = 3;
const ARRIVED = ['PRESENT', 'LATE'];

const dayOf = (data: RecordData) => trimmedText(data.date).slice(0, 10);

function settingsOf(app: App, school: string) {
  const s = objectInput(app.records.get('schools', school)?.data.markAttendanceSettings);
  const days = s.consecutiveAbsenceAlertDays;
  return {
    onAbsence: s.smsOnAbsence !== false,
    onArrival: s.smsOnArrivalAfterAbsence !== false,
    // 0 turns the flag (and its text) off.
    runDays: typeof days === 'number' && Number.isInteger(days) ? days : DEFAULT_RUN_ALERT,
  };
}

/** The parents' numbers: each guardian's on the student record, else the linked parents'. */
function parentNumbers(app: App, student: StoredRecord): string[] {
  const guardians = Array.isArray(student.data.guardians) ? student.data.guardians : [];
  const own = guardians.map((g) => trimmedText(objectInput(g).phone)).filter(Boolean);
  if (own.length) return [...new Set(own)];
  const linked = app.records
    .list('parent_student_links', { school: student.school })
    .filter(
      (l) => !l.deleted && l.data.status === 'VERIFIED' && idOf(l.data.student) === student.id,
    )
    .map((l) => app.records.get('parents', String(idOf(l.data.parent))))
    .map((p) => (p && !p.deleted ? trimmedText(p.data.phone) : ''))
    .filter(Boolean);
  return [...new Set(linked)];
}

/** One student's records of a store, read through the reference index. */
const ofStudent = (app: App, store: string, school: string | null, student: string) =>
  app.records.list(store, { school, matching: { key: 'student', values: [student] } });

function textsOf(app: App, school: string, student: string, day: string, kind: string) {
  return ofStudent(app, SMS_MESSAGES, school, student).filter(
    (t) => t.data.kind === kind && t.data.student === student && t.data.day === day,
  );
}

function send(app: App, student: StoredRecord, day: string, kind: string, text: string) {
  const school = student.school as string;
  const numbers = parentNumbers(app, student);
  const base = {
    kind,
    student: student.id,
    studentName: personName(student.data) || null,
    day,
    text,
    createdAt: serverNow(app).toISOString(),
  };
  if (!numbers.length) {
    app.writer.create(SMS_MESSAGES, school, {
      ...base,
      status: 'FAILED',
      to: null,
      units: 0,
      error: 'No parent phone number on record.',
    });
    return;
  }
  for (const to of numbers) {
    app.outbox(`[devserver] SMS to ${to}: ${text}`);
    app.writer.create(SMS_MESSAGES, school, {
      ...base,
      status: 'SENT',
      to,
      units: Math.max(1, Math.ceil(text.length / SMS_LENGTH)),
      error: null,
    });
  }
}

function runOf(app: App, student: StoredRecord): number {
  const days = ofStudent(app, 'attendance', student.school, student.id)
    .filter((m) => !m.deleted && idOf(m.data.student) === student.id)
    .map((m) => m.data)
    .sort((a, b) => dayOf(a).localeCompare(dayOf(b)));
  return absenceRun(days);
}

function textFor(app: App, saved: StoredRecord, before: StoredRecord | null) {
  const school = saved.school as string;
  const status = trimmedText(saved.data.status);
  const was = before && !before.deleted ? trimmedText(before.data.status) : null;
  if (status === was) return;
  const student = app.records.get('students', String(idOf(saved.data.student)));
  const day = dayOf(saved.data);
  if (!student || student.deleted || !day) return;
  const settings = settingsOf(app, school);
  const first = trimmedText(student.data.firstName) || 'Your child';
  const schoolName = trimmedText(app.records.get('schools', school)?.data.name) || 'School';
  if (status === 'ABSENT') {
    if (settings.onAbsence && !textsOf(app, school, student.id, day, 'ABSENCE').length)
      send(
        app,
        student,
        day,
        'ABSENCE',
        `${schoolName}: ${first} is marked absent today (${day}).`,
      );
    const run = runOf(app, student);
    if (settings.runDays > 0 && run === settings.runDays)
      send(
        app,
        student,
        day,
        'CONSECUTIVE_ABSENCE',
        `${schoolName}: ${first} has been absent ${run} school days in a row. Please contact the school.`,
      );
    return;
  }
  if (
    was === 'ABSENT' &&
    ARRIVED.includes(status) &&
    settings.onArrival &&
    textsOf(app, school, student.id, day, 'ABSENCE').some((t) => t.data.status === 'SENT') &&
    !textsOf(app, school, student.id, day, 'ARRIVED_AFTER_ABSENCE').length
  )
    send(
      app,
      student,
      day,
      'ARRIVED_AFTER_ABSENCE',
      `${schoolName}: ${first} has arrived at school after all today (${day}).`,
    );
}

/** Hears every write of a day's mark and texts the parents what it calls for. */
export function textParentsOfAbsences(app: App): void {
  app.writer.onWrite((saved, before) => {
    if (saved.store !== 'attendance' || saved.deleted || !saved.school) return;
    textFor(app, saved, before ?? null);
  });
}
