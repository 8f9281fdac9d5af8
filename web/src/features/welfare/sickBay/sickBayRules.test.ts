import { describe, expect, it } from 'vitest';
import {
  canSaveVisit,
  draftOfVisit,
  outcomeTone,
  sinceBound,
  visitInput,
  whoLine,
} from './sickBayRules';

const person = { id: 'p1', kind: 'STUDENT', name: 'Ada Obi', detail: 'HTS/001' };
const ready = { ...draftOfVisit(null, new Date(2026, 2, 10, 8, 15)), person, complaint: 'Fever' };

describe('sick-bay rules', () => {
  it('starts a new visit now, resting, guardian not told', () => {
    expect(draftOfVisit(null, new Date(2026, 2, 10, 8, 15, 42))).toMatchObject({
      person: null,
      when: '2026-03-10T08:15',
      outcome: 'RESTING',
      guardianNotified: false,
      temperature: '',
    });
  });

  it.each([
    ['a person and a complaint', ready, false, true],
    ['no person', { ...ready, person: null }, false, false],
    ['no person, editing', { ...ready, person: null }, true, true],
    ['a blank complaint', { ...ready, complaint: '  ' }, false, false],
    ['no time', { ...ready, when: '' }, false, false],
    ['a temperature that is no number', { ...ready, temperature: '37,2' }, false, false],
    ['a temperature', { ...ready, temperature: '36.6' }, false, true],
  ])('with %s, save is %s → %s', (_case, draft, editing, can) => {
    expect(canSaveVisit(draft, editing)).toBe(can);
  });

  it('sends the temperature as a number or null, and who came in only for a new visit', () => {
    expect(visitInput({ ...ready, temperature: '36.6' }, false)).toMatchObject({
      temperature: 36.6,
      complaint: 'Fever',
      patientType: 'STUDENT',
      patientId: 'p1',
      visitedAt: new Date(2026, 2, 10, 8, 15).toISOString(),
    });
    const edited = visitInput({ ...ready, temperature: ' ' }, true);
    expect(edited.temperature).toBeNull();
    expect(edited).not.toHaveProperty('patientId');
  });

  it('tones outcomes, says who came in, and bounds "Since" at UTC midnight', () => {
    expect(
      ['RESTING', 'RETURNED_TO_CLASS', 'SENT_HOME', 'REFERRED', 'OTHER', 'LOST'].map(outcomeTone),
    ).toEqual(['warn', 'ok', 'bad', 'bad', 'muted', 'muted']);
    expect(whoLine({ patientType: 'STAFF', classLabel: 'JSS 1 A' })).toBe('Staff');
    expect(whoLine({ patientType: 'STUDENT', classLabel: 'JSS 1 A' })).toBe('JSS 1 A');
    expect(whoLine({ patientType: 'STUDENT', classLabel: null })).toBe('Student');
    expect(sinceBound('2026-03-06')).toBe('2026-03-06T00:00:00.000Z');
    expect(sinceBound('')).toBeUndefined();
  });
});
