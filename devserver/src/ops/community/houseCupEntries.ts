import type { App } from '../../appTypes.js';
import type { StoredRecord } from '../../records.js';
import { idOf } from '../platform/schoolRecords.js';
import { currentTermId } from '../students/studentPage.js';
import { trimmedText } from '../platform/input.js';
import { housesOf } from './schoolHouses.js';
import { MEETS } from './sportsMeetRecord.js';
import { meetHouseTotals } from './sportsMeetView.js';
import { disciplinaryHouseDeduction } from './studentPoints.js';

// The House Cup entries the server makes itself. They follow the records they come from on
// every write, by an operation or a sync push alike, so a meet's points or a record's deduction
// is held once: a meet counting toward the Cup keeps one entry per house that always equals its
// standing (gone when the meet is deleted or stops counting), and a disciplinary record made
// while the switch is on costs its student's house once, given back when the record goes.

export const HOUSE_POINTS = 'house_point_awards';
const DISCIPLINE = 'disciplinary_records';

const entriesFrom = (app: App, school: string, field: string, id: string) =>
  app.records.list(HOUSE_POINTS, { school }).filter((e) => idOf(e.data[field]) === id);

/**
 * Brings the meet's entries in step with its standings. New entries count in the term of the
 * meet's first entry, else `firstTerm` (the current term unless given).
 */
export function followMeet(app: App, meet: StoredRecord, firstTerm?: string | null): void {
  const school = meet.school ?? '';
  const counts = !meet.deleted && meet.data.countsTowardHouseCup === true;
  const totals = counts ? meetHouseTotals(app, meet) : new Map<string, number>();
  const held = entriesFrom(app, school, 'sportsMeet', meet.id);
  const reason = `Sports: ${trimmedText(meet.data.name) || 'meet'}`;
  for (const entry of held) {
    const house = String(entry.data.house);
    const amount = totals.get(house) ?? 0;
    totals.delete(house);
    if (amount === 0) app.writer.remove(entry);
    else if (entry.data.amount !== amount || entry.data.reason !== reason)
      app.writer.update(entry, { amount, reason });
  }
  if (totals.size === 0) return;
  // A meet's points count in the term it first scored in, like any points given.
  const term = held[0]?.data.term ?? firstTerm ?? currentTermId(app, school);
  for (const [house, amount] of totals)
    if (amount !== 0)
      app.writer.create(HOUSE_POINTS, school, {
        house,
        amount,
        reason,
        source: 'SPORTS',
        sportsMeet: meet.id,
        term: term ?? null,
      });
}

const categoryText = (code: unknown) => {
  const t = trimmedText(code).replace(/_/g, ' ').toLowerCase();
  return t ? t.charAt(0).toUpperCase() + t.slice(1) : 'Other';
};

/** The school's house the student's House field names (capitals and spaces aside), if any. */
function houseOfStudent(app: App, school: string, studentId: string | null): string | null {
  const student = studentId ? app.records.get('students', studentId) : null;
  const name = trimmedText(student?.data.house).toLowerCase();
  const schoolRec = app.records.get('schools', school);
  if (!name || !schoolRec) return null;
  const house = housesOf(schoolRec).find((h) => trimmedText(h.name).toLowerCase() === name);
  return house ? String(house.id) : null;
}

function followDisciplinaryRecord(
  app: App,
  record: StoredRecord,
  before: StoredRecord | null,
): void {
  const school = record.school ?? '';
  if (record.deleted) {
    for (const entry of entriesFrom(app, school, 'disciplinaryRecord', record.id))
      if (!entry.deleted) app.writer.remove(entry);
    return;
  }
  // Only a record's making costs points: later edits of it change nothing.
  if (before && !before.deleted) return;
  const amount = disciplinaryHouseDeduction(app, school);
  const house = houseOfStudent(app, school, idOf(record.data.student));
  if (!amount || !house) return;
  if (entriesFrom(app, school, 'disciplinaryRecord', record.id).length) return;
  app.writer.create(HOUSE_POINTS, school, {
    house,
    amount,
    reason: `Disciplinary: ${categoryText(record.data.category)}`,
    source: 'DISCIPLINARY',
    disciplinaryRecord: record.id,
    term: currentTermId(app, school),
  });
}

/** Keeps the automatic House Cup entries in step with every later write of their sources. */
export function followHouseCupSources(app: App): void {
  app.writer.onWrite((saved, before) => {
    if (!saved.school) return;
    if (saved.store === MEETS) followMeet(app, saved);
    else if (saved.store === DISCIPLINE) followDisciplinaryRecord(app, saved, before);
  });
}
