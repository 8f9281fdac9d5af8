import { describe, expect, it } from 'vitest';
import { ATTENDANCE_STATUS_COLOURS } from '../../config/attendanceStatusColours';
import { barWidth, liveFigures, recordFigures, recordsShown } from './registerFigures';

describe('register figures', () => {
  it('lays live records over the stored ones by record id', () => {
    const shown = recordsShown(
      [
        { id: 'a', status: 'ABSENT' },
        { id: 'b', status: 'PRESENT' },
      ],
      [
        { id: 'a', status: 'LATE', late: true },
        { id: 'c', status: 'PRESENT' },
      ],
    );
    expect(shown.map((r) => [r.id, r.status])).toEqual([
      ['a', 'LATE'],
      ['b', 'PRESENT'],
      ['c', 'PRESENT'],
    ]);
  });

  it('counts late as LATE or PRESENT with the flag and rounds the rate to one decimal', () => {
    const f = recordFigures([
      { status: 'PRESENT' },
      { status: 'PRESENT', late: true },
      { status: 'LATE' },
      { status: 'ABSENT' },
      { status: 'EXCUSED' },
      { status: 'SUSPENDED' },
    ]);
    expect(f.chart.map((d) => `${d.name}:${d.value}`)).toEqual([
      'Present:1',
      'Late:2',
      'Absent:1',
      'Excused:1',
      'Suspended:1',
      'Not marked:0',
    ]);
    expect(f.rate).toBe(50);
    expect(f.bars.map((b) => [b.label, b.value, b.total, barWidth(b)])).toEqual([
      ['Present', 1, 6, 16],
      ['Absent', 1, 6, 16],
      ['Late', 2, 6, 33],
      ['Excused', 1, 6, 16],
    ]);
  });

  it('has no data and no rate for a day without records', () => {
    const f = recordFigures([]);
    expect(f.rate).toBeNull();
    expect(f.bars.map(barWidth)).toEqual([null, null, null, null]);
    expect(f.chart.every((d) => d.value === 0)).toBe(true);
  });

  it('counts every figure from the records shown: not marked is the records that say so', () => {
    // Read back from the local store, the late flag is 1.
    const f = recordFigures([
      { id: 'r1', status: 'PRESENT', late: 1, student: { id: 's1' } },
      { id: 'r2', status: 'ABSENT', student: { id: 's2' } },
      { id: 'r3', status: 'NOT_MARKED', student: { id: 's3' } },
    ]);
    // The class has more students than records: those without a record are not counted here.
    expect(Object.fromEntries(f.chart.map((d) => [d.name, d.value]))).toMatchObject({
      Late: 1,
      Present: 0,
      Absent: 1,
      'Not marked': 1,
    });
    expect(f.bars.find((b) => b.label === 'Late')).toEqual({ label: 'Late', value: 1, total: 3 });
  });

  it('gives each slice its status colour from the one table', () => {
    const f = recordFigures([{ id: 'r1', status: 'ABSENT', student: { id: 's1' } }]);
    const colours = Object.fromEntries(f.chart.map((d) => [d.name, d.colour]));
    expect(colours).toEqual({
      Present: ATTENDANCE_STATUS_COLOURS.PRESENT,
      Late: ATTENDANCE_STATUS_COLOURS.LATE,
      Absent: ATTENDANCE_STATUS_COLOURS.ABSENT,
      Excused: ATTENDANCE_STATUS_COLOURS.EXCUSED,
      Suspended: ATTENDANCE_STATUS_COLOURS.SUSPENDED,
      'Not marked': ATTENDANCE_STATUS_COLOURS.NOT_MARKED,
    });
  });

  it("takes today's live statistics as sent", () => {
    const f = liveFigures({
      total: 10,
      present: 5,
      absent: 2,
      late: 1,
      excused: 1,
      presentPercentage: 60,
    });
    expect(f.chart.map((d) => d.value)).toEqual([5, 1, 2, 1, 1]);
    expect(f.rate).toBe(60);
    expect(f.bars.map((b) => b.total)).toEqual([10, 10, 10, 10]);
  });
});
