import { describe, expect, it } from 'vitest';
import {
  dutyDayText,
  dutyStatusLabel,
  isOpenDuty,
  permissionsLine,
  proofSummary,
} from './dutyFormat';
import { canSaveDuty, dutyInput, EMPTY_DUTY, needsSupervisor, type DutyForm } from './dutyForm';

const once: DutyForm = { ...EMPTY_DUTY, staff: 's1', title: 'Gate duty', date: '2026-05-04' };
const weekly: DutyForm = {
  ...EMPTY_DUTY,
  kind: 'weekly',
  staff: 's1',
  title: 'Gate duty',
  weekdays: ['MONDAY'],
  startDate: '2026-05-04',
  endDate: '2026-07-17',
  startTime: '07:00',
  endTime: '08:00',
};
const signOff = { ...EMPTY_DUTY.proof, supervisorSignOff: true };

describe('when a duty may be saved', () => {
  it.each<[string, DutyForm, boolean]>([
    ['once, without times', once, true],
    ['once, without a date', { ...once, date: '' }, false],
    ['once, without staff', { ...once, staff: '' }, false],
    ['once, with a blank title', { ...once, title: '  ' }, false],
    ['once, sign-off without a supervisor', { ...once, proof: signOff }, false],
    ['once, sign-off with a supervisor', { ...once, proof: signOff, supervisor: 's2' }, true],
    ['weekly, complete', weekly, true],
    ['weekly, without weekdays', { ...weekly, weekdays: [] }, false],
    ['weekly, without an end time', { ...weekly, endTime: '' }, false],
    ['weekly, without a start time', { ...weekly, startTime: '' }, false],
    ['weekly, without the last day', { ...weekly, endDate: '' }, false],
    ['weekly, without the first day', { ...weekly, startDate: '' }, false],
  ])('%s', (_case, form, ok) => {
    expect(canSaveDuty(form)).toBe(ok);
  });

  it('warns only while sign-off has no supervisor', () => {
    expect(needsSupervisor({ ...once, proof: signOff })).toBe(true);
    expect(needsSupervisor({ ...once, proof: signOff, supervisor: 's2' })).toBe(false);
  });

  it('sends a single duty at the UTC midnight of its date and leaves out empty fields', () => {
    expect(dutyInput(once, 'sch')).toEqual({
      staff: 's1',
      title: 'Gate duty',
      dutyType: 'GENERAL',
      proof: EMPTY_DUTY.proof,
      school: 'sch',
      date: '2026-05-04T00:00:00.000Z',
    });
    expect(dutyInput({ ...weekly, permissions: ['MANAGE_SECURITY'] }, 'sch')).toMatchObject({
      weekdays: ['MONDAY'],
      startDate: '2026-05-04',
      permissions: ['MANAGE_SECURITY'],
      startTime: '07:00',
    });
  });
});

describe('how duties read', () => {
  it.each([
    [null, 'Self-reported'],
    [{ location: false, postCode: false, photo: false, supervisorSignOff: false }, 'Self-reported'],
    [{ location: true, photo: true }, 'on grounds · photo'],
    [
      { location: true, postCode: true, photo: true, supervisorSignOff: true },
      'on grounds · post code · photo · sign-off',
    ],
  ])('proof %j', (proof, text) => {
    expect(proofSummary(proof)).toBe(text);
  });

  it('names granted permissions by label, unknown keys capitalised', () => {
    expect(permissionsLine(['MANAGE_SECURITY', 'LEGACY_KEY'])).toBe(
      'Can: Scan ID cards at the gate, Legacy_key',
    );
    expect(permissionsLine([])).toBe('');
  });

  it('labels statuses and dates', () => {
    expect(dutyStatusLabel('IN_PROGRESS')).toBe('In Progress');
    expect(dutyStatusLabel(null)).toBe('Scheduled');
    expect(dutyStatusLabel('ODD')).toBe('ODD');
    expect(isOpenDuty('IN_PROGRESS')).toBe(true);
    expect(isOpenDuty('COMPLETED')).toBe(false);
    expect(dutyDayText('2026-05-04T00:00:00.000Z')).toBe('Mon 4 May');
    expect(dutyDayText(null)).toBe('—');
  });
});
