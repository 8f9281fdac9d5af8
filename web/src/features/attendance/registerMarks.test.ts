import { describe, expect, it } from 'vitest';
import {
  applyIntents,
  buildMarks,
  chooseStatus,
  countMarks,
  markAllPresent,
  rollEntries,
  statusBlocked,
  summaryPills,
  typeTimeIn,
  withSavedRecord,
} from './registerMarks';

const IDS = ['efe', 'musa', 'bola'];
const at = (h: number, m: number) => new Date(2026, 9, 5, h, m).toISOString();

describe('working marks', () => {
  it('are built from the stored records, times as the local "HH:MM"', () => {
    const marks = buildMarks(IDS, [
      { id: 'r1', student: { id: 'efe' }, status: 'PRESENT', timein: at(7, 55), source: 'TEACHER' },
      { id: 'r2', studentId: 'musa', status: 'LATE', late: true, source: 'DEVICE', timein: 'x' },
      { id: 'r3', student: { id: 'someone-else' }, status: 'ABSENT' },
    ]);
    expect(marks.efe).toMatchObject({ recordId: 'r1', status: 'PRESENT', timeIn: '07:55' });
    expect(marks.musa).toMatchObject({ recordId: 'r2', status: 'LATE', late: true, timeIn: '' });
    expect(marks.bola).toMatchObject({ recordId: null, status: 'NOT_MARKED', source: null });
    expect(Object.keys(marks)).toEqual(IDS);
  });

  it('empties both times for ABSENT and PRESENT does not bring them back', () => {
    const [mark] = Object.values(
      buildMarks(
        ['efe'],
        [{ id: 'r', student: 'efe', status: 'PRESENT', timein: at(7, 5), timeout: at(14, 0) }],
      ),
    );
    const absent = chooseStatus(mark, 'ABSENT', false);
    expect([absent.timeIn, absent.timeOut]).toEqual(['', '']);
    const back = chooseStatus(absent, 'PRESENT', false);
    expect([back.status, back.timeIn, back.timeOut, back.recordId]).toEqual([
      'PRESENT',
      '',
      '',
      'r',
    ]);
    expect(chooseStatus(back, 'LATE', false).late).toBe(true);
  });

  it('sets PRESENT when a time is typed on an unmarked row, and only the time otherwise', () => {
    const marks = buildMarks(['a', 'b'], [{ id: 'r', student: 'b', status: 'LATE', late: true }]);
    expect(typeTimeIn(marks.a, '07:40')).toMatchObject({ status: 'PRESENT', timeIn: '07:40' });
    expect(typeTimeIn(marks.b, '08:20')).toMatchObject({ status: 'LATE', timeIn: '08:20' });
  });

  it('"Mark all present" leaves LATE, ABSENT, EXCUSED and gate-locked rows', () => {
    const ids = ['u', 'l', 'a', 'e', 'g'];
    const marks = buildMarks(ids, [
      { id: '1', student: 'l', status: 'LATE' },
      { id: '2', student: 'a', status: 'ABSENT' },
      { id: '3', student: 'e', status: 'EXCUSED' },
      { id: '4', student: 'g', status: 'LATE', late: true, source: 'GATE_QR' },
    ]);
    const all = markAllPresent(marks);
    expect(ids.map((id) => [all[id].status, all[id].late])).toEqual([
      ['PRESENT', false],
      ['LATE', false],
      ['ABSENT', false],
      ['EXCUSED', false],
      ['LATE', true],
    ]);
  });

  it('counts and shows only the pills above zero, in order', () => {
    const marks = buildMarks(IDS, [
      { id: '1', student: 'efe', status: 'ABSENT' },
      { id: '2', student: 'musa', status: 'PRESENT' },
    ]);
    const counts = countMarks(marks, IDS);
    expect(summaryPills(counts)).toEqual(['1 Present', '1 Absent', '1 Unmarked']);
    expect([counts.marked, counts.students]).toEqual([2, 3]);
    const full = countMarks(markAllPresent(marks), IDS);
    expect(summaryPills(full)).toEqual(['2 Present', '1 Absent']);
    expect(full.unmarked).toBe(0);
  });

  it('holds a gate scan against everyone but an administrator; spoken marks reach it', () => {
    const marks = buildMarks(IDS, [
      { id: 'g', student: 'musa', status: 'LATE', late: true, source: 'DEVICE' },
      { id: 't', student: 'efe', status: 'PRESENT', source: 'TEACHER' },
    ]);
    expect(statusBlocked(marks.musa, 'ABSENT', false)).toBe(true);
    expect(statusBlocked(marks.musa, 'LATE', false)).toBe(false);
    expect(chooseStatus(marks.musa, 'ABSENT', false).status).toBe('LATE');
    expect(chooseStatus(marks.musa, 'ABSENT', true).status).toBe('ABSENT');
    expect(statusBlocked(marks.efe, 'ABSENT', false)).toBe(false);
    const spoken = applyIntents(marks, [
      { studentId: 'bola', status: 'ABSENT' },
      { studentId: 'musa', status: 'ABSENT' },
      { studentId: 'nobody', status: 'ABSENT' },
    ]);
    expect([spoken.bola.status, spoken.musa.status, spoken.efe.status]).toEqual([
      'ABSENT',
      'ABSENT',
      'PRESENT',
    ]);
  });
});

describe('the roll', () => {
  const ctx = { sectionId: 'sec', termId: 'term', schoolId: 'sch', dayKey: '2026-10-05' };

  it('sends every student, untouched ones as ABSENT, times at the local clock, no blank reason', () => {
    const marks = buildMarks(IDS, []);
    const typed = {
      ...marks,
      efe: { ...typeTimeIn(marks.efe, '07:55'), reason: '  ' },
      bola: { ...chooseStatus(marks.bola, 'EXCUSED', false), reason: ' Sick leave ' },
    };
    const entries = rollEntries(IDS, typed, ctx);
    expect(entries).toEqual([
      {
        student: 'efe',
        class: 'sec',
        term: 'term',
        school: 'sch',
        date: '2026-10-05T00:00:00.000Z',
        status: 'PRESENT',
        late: false,
        markedBy: 'TEACHER',
        timein: at(7, 55),
      },
      {
        student: 'musa',
        class: 'sec',
        term: 'term',
        school: 'sch',
        date: '2026-10-05T00:00:00.000Z',
        status: 'ABSENT',
        late: false,
        markedBy: 'TEACHER',
      },
      {
        student: 'bola',
        class: 'sec',
        term: 'term',
        school: 'sch',
        date: '2026-10-05T00:00:00.000Z',
        status: 'EXCUSED',
        late: false,
        markedBy: 'TEACHER',
        reason: 'Sick leave',
      },
    ]);
  });

  it("lays the server's answer over the row, keeping what it does not say", () => {
    const [mark] = Object.values(buildMarks(['musa'], []));
    const spoken = { ...chooseStatus(mark, 'ABSENT', false), reason: 'Away' };
    const back = withSavedRecord(spoken, {
      id: 'g',
      status: 'LATE',
      late: true,
      source: 'GATE_QR',
    });
    expect(back).toMatchObject({
      recordId: 'g',
      status: 'LATE',
      late: true,
      source: 'GATE_QR',
      reason: 'Away',
    });
    expect(withSavedRecord(spoken, { id: 'x' })).toMatchObject({ status: 'ABSENT', late: false });
  });
});
