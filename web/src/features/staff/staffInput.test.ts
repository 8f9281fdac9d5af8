import { describe, expect, it } from 'vitest';
import {
  EMPTY_PERSON,
  newTeacherCheck,
  OFFLINE_SUBJECTS_TEXT,
  personInput,
  type PersonForm,
} from './staffInput';
import { equipmentToSend, roleFieldsToSend } from './staffSections';

const named: PersonForm = {
  ...EMPTY_PERSON,
  firstName: 'Femi',
  lastName: 'Bakare',
  email: 'f@school.test',
};
const row = (subject: string, classes: number[] = []) => ({
  rowId: `r${subject}${classes.join()}`,
  subject,
  classes,
});

describe('new teacher checks, in order', () => {
  it.each([
    ['blank names', { ...named, firstName: '  ' }, [], true, 'First and last name are required.'],
    ['no e-mail', { ...named, email: ' ' }, [], true, 'Email is required.'],
    [
      'one subject in two rows with different classes',
      named,
      [row('s1', [0]), row('s1', [1])],
      true,
      'The same subject is assigned more than once — combine the class lists into a single row instead.',
    ],
    ['offline with a subject row', named, [row('s1')], false, OFFLINE_SUBJECTS_TEXT],
  ])('%s', (_what, form, rows, online, message) => {
    expect(newTeacherCheck(form as PersonForm, rows, online)).toEqual({ error: message });
  });

  it('drops a row without a subject, online and offline', () => {
    expect(newTeacherCheck(named, [row('s1', [2]), row('')], true)).toEqual({
      subjects: [{ id: 's1', classes: [2] }],
    });
    expect(newTeacherCheck(named, [row('')], false)).toEqual({ subjects: [] });
  });
});

describe('the create input', () => {
  it('sends the e-mail trimmed and lower-cased, with no empty field', () => {
    const input = personInput({
      ...EMPTY_PERSON,
      title: ' ',
      firstName: ' Femi ',
      lastName: 'Bakare ',
      email: ' Femi.Bakare@School.TEST ',
      salary: '120000',
      city: 'Ibadan',
    });
    expect(input).toEqual({
      firstName: 'Femi',
      lastName: 'Bakare',
      email: 'femi.bakare@school.test',
      employmentType: 'FULL_TIME',
      salary: 120000,
      address: { city: 'Ibadan' },
    });
  });

  it('sends dates as ISO timestamps when asked', () => {
    expect(personInput({ ...named, dob: '1990-04-02' }, { isoDates: true }).dob).toBe(
      '1990-04-02T00:00:00.000Z',
    );
  });
});

describe('non-teaching staff sections', () => {
  it('drops equipment rows with a blank name, even with a serial number', () => {
    expect(
      equipmentToSend([
        { key: 'a', name: ' Laptop ', serialNumber: 'SN1', assignedDate: '' },
        { key: 'b', name: '  ', serialNumber: 'SN2', assignedDate: '2026-01-01' },
      ]),
    ).toEqual([{ name: 'Laptop', serialNumber: 'SN1' }]);
  });

  it('always sends the supervisor and the team', () => {
    expect(
      roleFieldsToSend({
        role: 'BURSAR',
        roleCategory: 'SUPPORT',
        department: '',
        shift: '',
        supervisor: '',
        subordinates: [],
      }),
    ).toEqual({ role: 'BURSAR', roleCategory: 'SUPPORT', supervisor: null, subordinates: [] });
  });
});
