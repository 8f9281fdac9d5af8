import { describe, expect, it } from 'vitest';
import { attendanceSourceLabel, isGateLocked } from './attendanceSources';

describe('attendance sources', () => {
  it.each([
    ['TEACHER', 'Class register'],
    ['GATE_QR', 'Gate scan'],
    ['DEVICE', 'Kiosk'],
    ['ADMIN_OVERRIDE', 'Admin'],
    ['SYSTEM', 'Auto-marked absent'],
    ['UNKNOWN', 'Older records'],
    ['PHONE_APP', 'PHONE_APP'],
    ['toString', 'toString'],
    [null, ''],
  ])('labels %s as "%s"', (source, label) => {
    expect(attendanceSourceLabel(source)).toBe(label);
  });

  it.each([
    [{ source: 'GATE_QR', status: 'PRESENT' }, true],
    [{ source: 'DEVICE', status: 'LATE' }, true],
    [{ source: 'GATE_QR', status: 'ABSENT' }, false],
    [{ source: 'TEACHER', status: 'PRESENT' }, false],
    [{ source: null, status: 'PRESENT' }, false],
  ])('gate lock of %o is %s', (record, locked) => {
    expect(isGateLocked(record)).toBe(locked);
  });
});
