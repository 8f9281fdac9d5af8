import type { App } from '../../appTypes.js';
import type { RecordData, StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';

// What listeners hear of a student attendance write, whoever made it: the store notice that
// feeds the pulls, and per class section the written records and that day's figures.

export const attendanceTopics = {
  records: (section: string) => `classAttendanceUpdate:${section}`,
  stats: (section: string) => `classAttendanceStatsUpdate:${section}`,
};

const SCANNED_SOURCES = ['GATE_QR', 'DEVICE'];
const ARRIVED = ['PRESENT', 'LATE'];

/** A card scan let the student in: a teacher's write leaves such a record as it is. */
export function isGateLocked(data: RecordData): boolean {
  return (
    SCANNED_SOURCES.includes(String(data.source ?? '')) &&
    ARRIVED.includes(String(data.status ?? ''))
  );
}

function sectionStudents(app: App, school: string, section: string): StoredRecord[] {
  return app.records.list('students', { school }).filter((s) => idOf(s.data.class) === section);
}

/** The day's figures of one section, counted over its students' records of that day. */
export function sectionDayStats(app: App, school: string, section: string, date: string) {
  const day = date.slice(0, 10);
  const students = new Set(sectionStudents(app, school, section).map((s) => s.id));
  const records = app.records
    .list('attendance', { school })
    .filter(
      (r) =>
        String(r.data.date ?? '').slice(0, 10) === day &&
        (idOf(r.data.class) === section || students.has(idOf(r.data.student) ?? '')),
    );
  const late = records.filter(
    (r) => r.data.status === 'LATE' || (r.data.status === 'PRESENT' && r.data.late === true),
  ).length;
  const present = records.filter((r) => r.data.status === 'PRESENT' && r.data.late !== true).length;
  const count = (status: string) => records.filter((r) => r.data.status === status).length;
  const total = Math.max(students.size, records.length);
  return {
    classId: section,
    date: `${day}T00:00:00.000Z`,
    total,
    present,
    absent: count('ABSENT'),
    late,
    excused: count('EXCUSED'),
    presentPercentage: total === 0 ? 0 : Math.round(((present + late) / total) * 1000) / 10,
  };
}

/**
 * Tells every listener of the written records: the sync notice for the pulls, and per section
 * the records and that day's figures.
 */
export function announceAttendance(app: App, school: string, written: StoredRecord[]): void {
  if (written.length === 0) return;
  app.writer.notify(school, ['attendance']);
  const bySection = new Map<string, StoredRecord[]>();
  for (const rec of written) {
    const section = idOf(rec.data.class);
    if (!section) continue;
    bySection.set(section, [...(bySection.get(section) ?? []), rec]);
  }
  for (const [section, records] of bySection) {
    app.pubsub.publish(
      attendanceTopics.records(section),
      records.length === 1 ? records[0].data : records.map((r) => r.data),
    );
    const days = new Set(records.map((r) => String(r.data.date ?? '')));
    for (const date of days)
      app.pubsub.publish(
        attendanceTopics.stats(section),
        sectionDayStats(app, school, section, date),
      );
  }
}
