import type { App } from '../../appTypes.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { refOf } from '../../ledger/ledger.js';
import { clockMinutes, dayKeyOf } from '../platform/serverClock.js';
import { recordObject, trimmedText } from '../platform/input.js';
import { sectionLabel } from '../staff/teacherWeek.js';
import { momentIn, schoolZoneOf, wallClockOf } from '../platform/schoolClock.js';
import { adminOwner, live, staffOwner, type OpsRule } from './opsFindings.js';
import { approvalWaiting } from './approvalWaiting.js';
import { reportLate } from './reportLate.js';

// What the Control Room's check looks for in the school's records: one function per kind of
// item, each answering what it finds now. A finding's key names the kind and the thing (and the
// day for things of one day), so the next check knows it again or sees it fixed. When the
// deadline counts from, and who owns it, come with the finding; the waits come from the school's
// Control Room settings. devserver/README.md lists the rules.

/** The cover planner's store (lessons/coverChoice.ts), named here: that module reaches this one. */
const COVER_PLANS = 'cover_plans';
/** A register must be in by this time when the school's attendance settings give none. */
export const DEFAULT_REGISTER_CUTOFF = '09:00';
const WEEKEND = [0, 6];

function attendanceSettings(app: App, school: string): RecordData {
  return recordObject(app.records.get('schools', school)?.data.markAttendanceSettings);
}

/** Whether the school takes registers on this day of the week. */
function registersToday(app: App, school: string, weekday: number): boolean {
  const settings = attendanceSettings(app, school);
  if (weekday === 6) return settings.saturdayAttendance === true;
  if (weekday === 0) return settings.sundayAttendance === true;
  return !WEEKEND.includes(weekday);
}

/**
 * The register cut-off: the time after which a student not marked counts as absent, so every
 * class's register is expected by then.
 */
export function registerCutoff(app: App, school: string): number {
  const settings = attendanceSettings(app, school);
  return (
    clockMinutes(settings.markAbsentAfter) ?? (clockMinutes(DEFAULT_REGISTER_CUTOFF) as number)
  );
}

/** Class sections with at least one active student and no mark for today after the cut-off. */
const registerLate: OpsRule = (app, school, now) => {
  const zone = schoolZoneOf(app, school);
  const clock = wallClockOf(now, zone);
  if (!registersToday(app, school, clock.weekday)) return [];
  const today = clock.dayKey;
  const cutoff = momentIn(today, registerCutoff(app, school), zone);
  if (now < cutoff) return [];
  const students = live(app, 'students', school).filter(
    (s) => s.data.status === undefined || s.data.status === null || s.data.status === 'ACTIVE',
  );
  const sectionOf = new Map(students.map((s) => [s.id, refOf(s.data.class)]));
  const taken = new Set<string>();
  for (const mark of live(app, 'attendance', school)) {
    if (dayKeyOf(mark.data.date) !== today) continue;
    const section = refOf(mark.data.class) ?? sectionOf.get(refOf(mark.data.student) ?? '');
    if (section) taken.add(section);
  }
  const withStudents = new Map<string, number>();
  for (const section of sectionOf.values())
    if (section) withStudents.set(section, (withStudents.get(section) ?? 0) + 1);
  return live(app, 'class_sections', school)
    .filter((s) => withStudents.has(s.id) && !taken.has(s.id))
    .map((section) => {
      const label = sectionLabel(app, section.id) ?? 'A class';
      const owner = staffOwner(app, school, refOf(section.data.classTeacher));
      return {
        key: `REGISTER_LATE:${section.id}:${today}`,
        kind: 'REGISTER_LATE',
        title: `Register of ${label} not taken`,
        detail: owner.isAdmin
          ? `No student of ${label} is marked today, and the class has no class teacher.`
          : `No student of ${label} is marked today. Class teacher: ${owner.name}.`,
        count: withStudents.get(section.id) ?? null,
        subjectLabel: label,
        day: today,
        target: { kind: 'CLASS_ATTENDANCE', id: section.id },
        owner,
        dueFrom: cutoff,
      };
    });
};

/** Today's lessons past their start with nobody checked in and no cover teacher given. */
const lessonNoTeacher: OpsRule = (app, school, now) => {
  const zone = schoolZoneOf(app, school);
  const today = wallClockOf(now, zone).dayKey;
  return live(app, 'period_attendance', school)
    .filter((l) => dayKeyOf(l.data.date) === today && l.data.status === 'SCHEDULED')
    .filter((l) => !refOf(recordObject(l.data.cover).teacherId))
    .flatMap((lesson) => {
      const start = clockMinutes(lesson.data.timeStart);
      if (start === null || now < momentIn(today, start, zone)) return [];
      const label = sectionLabel(app, refOf(lesson.data.classSection) ?? '') ?? 'a class';
      const subjectId = refOf(lesson.data.subject);
      const subject = trimmedText(
        subjectId ? app.records.get('subjects', subjectId)?.data.name : '',
      );
      const owner = staffOwner(app, school, refOf(lesson.data.teacher));
      const what = `${subject || 'Lesson'} with ${label}, period ${String(lesson.data.period ?? '')}`;
      return [
        {
          key: `LESSON_NO_TEACHER:${lesson.id}`,
          kind: 'LESSON_NO_TEACHER',
          title: `No teacher in ${what}`,
          detail: `It started at ${trimmedText(lesson.data.timeStart)} and nobody has checked in to teach it.${owner.isAdmin ? '' : ` Timetabled: ${owner.name}.`}`,
          count: null,
          subjectLabel: label,
          day: today,
          target: { kind: 'COVER', id: lesson.id },
          owner,
          dueFrom: momentIn(today, start, zone),
        },
      ];
    });
};

/** Cover plans proposed and not yet accepted or cancelled. */
const coverPlanCheck: OpsRule = (app, school, now) =>
  live(app, COVER_PLANS, school)
    .filter((p) => p.data.status === 'PROPOSED')
    .map((plan: StoredRecord) => {
      const history = Array.isArray(plan.data.history) ? (plan.data.history as RecordData[]) : [];
      // Proposing stamps the plan's first history entry on the school's clock.
      const made = Date.parse(trimmedText(history[0]?.at) || trimmedText(plan.data.createdAt));
      const who = trimmedText(plan.data.teacherName) || 'a teacher';
      const lessons = Array.isArray(plan.data.lessons) ? plan.data.lessons.length : 0;
      return {
        key: `COVER_PLAN_CHECK:${plan.id}`,
        kind: 'COVER_PLAN_CHECK',
        title: `Cover plan for ${who} to check`,
        detail: `${lessons} ${lessons === 1 ? 'lesson' : 'lessons'} on ${trimmedText(plan.data.weekday).toLowerCase() || 'the day'} need a decision.`,
        count: lessons,
        subjectLabel: who,
        day: dayKeyOf(plan.data.date),
        target: { kind: 'COVER_PLAN', id: plan.id },
        owner: adminOwner(school),
        dueFrom: Number.isFinite(made) ? new Date(made) : now,
      };
    });

/** Maintenance issues not marked resolved. */
const maintenanceOpen: OpsRule = (app, school, now) =>
  live(app, 'maintenance_logs', school)
    .filter((log) => log.data.status !== 'RESOLVED')
    .map((log) => {
      const reported = Date.parse(trimmedText(log.data.dateReported));
      const issue = trimmedText(log.data.issue) || 'A maintenance issue';
      return {
        key: `MAINTENANCE_OPEN:${log.id}`,
        kind: 'MAINTENANCE_OPEN',
        title: `Maintenance open: ${issue}`,
        detail:
          log.data.status === 'IN_PROGRESS'
            ? 'Work has started on it.'
            : 'Nobody has started on it.',
        count: null,
        subjectLabel: issue,
        day: null,
        target: { kind: 'MAINTENANCE', id: null },
        owner: adminOwner(school),
        dueFrom: Number.isFinite(reported) ? new Date(reported) : now,
      };
    });

/** The early-warning alerts' store (welfare/alertCheck.ts), named here to keep imports one way. */
const ALERTS = 'school_alerts';

/** Serious early-warning alerts nobody has looked at yet. */
const alertSerious: OpsRule = (app, school, now) =>
  live(app, ALERTS, school)
    .filter((a) => a.data.status === 'OPEN' && a.data.severity === 'HIGH')
    .map((alert) => {
      const found = Date.parse(trimmedText(alert.data.firstDetectedAt));
      const title = trimmedText(alert.data.title) || 'An early warning';
      return {
        key: `ALERT_SERIOUS:${alert.id}`,
        kind: 'ALERT_SERIOUS',
        title: `Serious early warning: ${title}`,
        detail: trimmedText(alert.data.summary),
        count: null,
        subjectLabel: title,
        day: null,
        target: { kind: 'ALERT', id: alert.id },
        owner: adminOwner(school),
        dueFrom: Number.isFinite(found) ? new Date(found) : now,
      };
    });

/** The kinds the check looks for, one rule each. */
export const OPS_RULES: Readonly<Record<string, OpsRule>> = {
  REGISTER_LATE: registerLate,
  LESSON_NO_TEACHER: lessonNoTeacher,
  COVER_PLAN_CHECK: coverPlanCheck,
  MAINTENANCE_OPEN: maintenanceOpen,
  ALERT_SERIOUS: alertSerious,
  APPROVAL_WAITING: approvalWaiting,
  REPORT_LATE: reportLate,
};
