/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { describe, expect, it } from 'vitest';
import {
  DELETE_HEALTH_VISIT,
  HEALTH_VISITS,
  SAVE_HEALTH_VISIT,
} from '../../../web/src/features/welfare/api/welfareDocuments.js';
import { answerOf, callerOf, VALE_SCHOOL } from '../support/documentCallers.js';
import { codeOf, dutyRunningToday, useServer } from '../support/harness.js';

const id = (prefix: string, n: number) => `${prefix}${String(n).padStart(24 - prefix.length, '0')}`;
const CLASS = id('c1', 1);
const SECTION = id('a1', 1);
const ADA = id('e0', 1);

const visit = (name: string, complaint: string, day: string) => ({
  patientType: 'STUDENT',
  patientId: ADA,
  patientName: name,
  classLabel: 'JSS 1 A',
  visitedAt: `${day}T09:30:00.000Z`,
  complaint,
  outcome: 'RESTING',
  guardianNotified: false,
});

describe('the sick bay', { timeout: 60_000 }, () => {
  const s = useServer();

  async function school() {
    const seeded = await s.client.seed({
      teachers: [
        {
          email: 'nurse@school.test',
          firstName: 'Ngozi',
          lastName: 'Eze',
          permissions: ['MANAGE_HEALTH'],
        },
        { email: 'plain@school.test', firstName: 'Ben', lastName: 'Eze' },
        { email: 'duty@school.test', firstName: 'Chi', lastName: 'Uba' },
      ],
      staff: [{ email: 'cook@school.test', firstName: 'Sani', lastName: 'Dan', role: 'COOK' }],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', sections: [SECTION] }],
        class_sections: [{ id: SECTION, class: CLASS, section: 'A', students: [ADA] }],
        students: [
          { id: ADA, firstName: 'ada', lastName: 'obi', studentId: 'HTS/001', class: SECTION },
        ],
        health_visits: [
          visit('Ada Obi', 'Headache', '2026-03-02'),
          visit('Ada Obi', 'Stomach ache', '2026-03-05'),
          {
            ...visit('Sani Dan', 'Cut finger', '2026-03-09'),
            patientType: 'STAFF',
            classLabel: null,
          },
        ],
      },
    });
    await s.client.control('POST', '/seed', {
      schoolId: seeded.school.id,
      records: {
        weekly_duties: [dutyRunningToday(seeded.teachers[2].id, ['MANAGE_HEALTH'])],
      },
    });
    const as = callerOf(s.client);
    return {
      seeded,
      admin: as(seeded.school.token),
      nurse: as(seeded.teachers[0].token),
      plain: as(seeded.teachers[1].token),
      duty: as(seeded.teachers[2].token),
    };
  }

  const stored = async () =>
    ((await s.client.control('GET', '/records?store=health_visits')) as any).records as any[];
  const complaints = (answer: any) => answerOf(answer).map((v: any) => v.complaint);

  it('finds visits by name or complaint and between two times, newest first', async () => {
    const { admin } = await school();
    const cases: Array<[Record<string, unknown>, string[]]> = [
      [{}, ['Cut finger', 'Stomach ache', 'Headache']],
      [{ search: 'ada' }, ['Stomach ache', 'Headache']],
      [{ search: 'ACHE' }, ['Stomach ache', 'Headache']],
      [{ search: 'sani' }, ['Cut finger']],
      [{ from: '2026-03-05T00:00:00.000Z' }, ['Cut finger', 'Stomach ache']],
      [{ from: '2026-03-03T00:00:00.000Z', to: '2026-03-08T00:00:00.000Z' }, ['Stomach ache']],
    ];
    for (const [variables, expected] of cases)
      expect(complaints(await admin(HEALTH_VISITS, variables)), JSON.stringify(variables)).toEqual(
        expected,
      );
    expect((await admin(HEALTH_VISITS, { from: 'soon' })).errors?.[0].message).toBe(
      'From must be a date.',
    );
  });

  it('records a visit for a person of the school, with their name, class and who recorded it', async () => {
    const { nurse, seeded } = await school();
    const saved = answerOf(
      await nurse(SAVE_HEALTH_VISIT, {
        input: {
          patientType: 'STUDENT',
          patientId: ADA,
          visitedAt: '2026-03-10T08:15:00.000Z',
          complaint: '  Fever ',
          temperature: 37.2,
          outcome: 'SENT_HOME',
          guardianNotified: true,
          notes: '<p>Picked up by her <strong>mother</strong></p>',
        },
      }),
    );
    expect(saved).toMatchObject({
      patientType: 'STUDENT',
      patientName: 'Ada Obi',
      classLabel: 'JSS 1 A',
      complaint: 'Fever',
      temperature: 37.2,
      outcome: 'SENT_HOME',
      guardianNotified: true,
      recordedByName: 'Ngozi Eze',
    });
    const staff = answerOf(
      await nurse(SAVE_HEALTH_VISIT, {
        input: {
          patientType: 'STAFF',
          patientId: seeded.staff[0].id,
          visitedAt: '2026-03-10T10:00:00.000Z',
          complaint: 'Burn',
          temperature: null,
        },
      }),
    );
    expect(staff).toMatchObject({ patientName: 'Sani Dan', classLabel: null, temperature: null });
    // Editing keeps who came in, whatever else is sent.
    const edited = answerOf(
      await nurse(SAVE_HEALTH_VISIT, {
        id: saved.id,
        input: {
          complaint: 'Fever and cough',
          patientType: 'STAFF',
          patientId: seeded.staff[0].id,
        },
      }),
    );
    expect(edited).toMatchObject({
      patientName: 'Ada Obi',
      complaint: 'Fever and cough',
      temperature: 37.2,
      outcome: 'SENT_HOME',
    });
  });

  it('refuses a visit it cannot keep, and keeps nothing of it', async () => {
    const { admin, seeded } = await school();
    const before = await stored();
    const other: any = await s.client.control('POST', '/seed', {
      school: VALE_SCHOOL,
      records: { students: [{ firstName: 'Vale', lastName: 'Pupil', studentId: 'VAL/001' }] },
    });
    const good = {
      patientType: 'STUDENT',
      patientId: ADA,
      visitedAt: '2026-03-10T08:15:00.000Z',
      complaint: 'Fever',
    };
    const cases: Array<[Record<string, unknown>, string]> = [
      [{ ...good, complaint: '   ' }, 'Say what the complaint was.'],
      [{ ...good, patientId: undefined }, 'Choose who came in.'],
      [{ ...good, patientType: 'PARENT' }, 'Who came in must be a student or a member of staff.'],
      [
        { ...good, patientId: other.records.students[0] },
        'Who came in must be a student or a member of staff of this school.',
      ],
      [
        { ...good, patientType: 'STAFF', patientId: ADA },
        'Who came in must be a student or a member of staff of this school.',
      ],
      [{ ...good, temperature: 372 }, 'The temperature must be between 25 and 45 °C.'],
      [{ ...good, temperature: 'warm' }, 'The temperature must be a number.'],
      [
        { ...good, outcome: 'CURED' },
        'The outcome must be one of RESTING, RETURNED_TO_CLASS, SENT_HOME, REFERRED, OTHER.',
      ],
      [{ ...good, visitedAt: 'yesterday' }, 'When must be a date.'],
      [{ ...good, guardianNotified: 'yes' }, 'Guardian told must be true or false.'],
    ];
    for (const [input, message] of cases)
      expect((await admin(SAVE_HEALTH_VISIT, { input })).errors?.[0].message, message).toBe(
        message,
      );
    const outsider = callerOf(s.client)(other.school.token);
    const theirs = await outsider(DELETE_HEALTH_VISIT, { id: seeded.records.health_visits[0] });
    expect(codeOf(theirs)).toBe('NOT_FOUND');
    expect(await stored()).toEqual(before);
  });

  it('lets the administrator, MANAGE_HEALTH and a duty running today in; no one else', async () => {
    const { admin, nurse, duty, plain, seeded } = await school();
    for (const who of [admin, nurse, duty])
      expect(complaints(await who(HEALTH_VISITS, {}))).toHaveLength(3);
    const before = await stored();
    const refusals = [
      await plain(HEALTH_VISITS, {}),
      await plain(SAVE_HEALTH_VISIT, {
        input: { patientType: 'STUDENT', patientId: ADA, complaint: 'x' },
      }),
      await plain(DELETE_HEALTH_VISIT, { id: seeded.records.health_visits[0] }),
    ];
    for (const answer of refusals) {
      expect(codeOf(answer)).toBe('FORBIDDEN');
      expect(answer.data ? Object.values(answer.data)[0] : null).toBeNull();
    }
    expect(await stored()).toEqual(before);
    expect(answerOf(await duty(DELETE_HEALTH_VISIT, { id: seeded.records.health_visits[0] }))).toBe(
      true,
    );
    expect(complaints(await admin(HEALTH_VISITS, {}))).toEqual(['Cut finger', 'Stomach ache']);
  });
});
