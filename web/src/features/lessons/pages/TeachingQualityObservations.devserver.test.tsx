// @vitest-environment page
/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// "Teaching and Learning Quality" against the devserver: lesson observations, follow-ups and
// the rubric, for a quality lead and for the observed teacher.
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, test } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { TeachingQualityTracker } from './TeachingQualityTracker';

const suite = devserverSuite();
afterEach(() => cleanup());

const DAY = 86_400_000;
const noonAgo = (days: number) =>
  `${new Date(Date.now() - days * DAY).toISOString().slice(0, 10)}T12:00:00.000Z`;
const LEVELS = ['Not seen in this lesson', 'Emerging', 'Secure'];
const CRITERIA = [
  { key: 'purpose', label: 'Clear purpose', description: 'Students can say what they learn.' },
  { key: 'pace', label: 'Good pace', description: 'Time is used for learning.' },
];

async function school() {
  const seeded = await suite.server.seed({
    teachers: [
      { email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
      { email: 'ben@school.test', firstName: 'Ben', lastName: 'Eze' },
    ],
    staff: [
      {
        email: 'kemi@school.test',
        firstName: 'Kemi',
        lastName: 'Lead',
        permissions: ['ACADEMIC_QUALITY'],
      },
    ],
  });
  const [ada, ben] = seeded.teachers;
  const kemi = seeded.staff[0];
  const records = (store: string, rows: Record<string, unknown>[]) =>
    suite.server.control<{ records: Record<string, string[]> }>('POST', '/seed', {
      schoolId: seeded.school.id,
      records: { [store]: rows },
    });
  const shared = async (teacherId: string) =>
    (
      await records('lesson_observations', [
        {
          teacherId,
          observerId: kemi.id,
          date: noonAgo(3),
          topicText: 'Fractions',
          rubricName: 'Ours',
          levels: LEVELS,
          criteria: CRITERIA,
          ratings: [{ key: 'purpose', level: 2, note: 'Aims on the board' }],
          status: 'SHARED',
          sharedAt: noonAgo(2),
        },
      ])
    ).records.lesson_observations[0];
  return { admin: seeded.school.token, ada, ben, kemi, records, shared };
}

const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;
const dialog = () => within(screen.getAllByRole('dialog').at(-1) as HTMLElement);
const answer = async (label: string) =>
  fireEvent.click(
    await within(await screen.findByRole('alertdialog')).findByRole('button', { name: label }),
  );
const rowOf = (text: string) => screen.getByText(text).closest('tr') as HTMLElement;

async function openTab(name: string) {
  fireEvent.click(await screen.findByRole('tab', { name }));
}

async function held(store: string) {
  return (await suite.server.control<{ records: any[] }>('GET', `/records?store=${store}`)).records;
}

describe('lesson observations', { timeout: 120_000 }, () => {
  test('a level pressed twice is cleared; "Save and share" asks, then shares', async () => {
    const s = await school();
    const channel = mountServerPage(suite, s.kemi.token, <TeachingQualityTracker />);
    await openTab('Observations');
    await screen.findByText('No observations yet.');
    await until(() => !button('New observation').disabled);
    fireEvent.click(button('New observation'));
    fireEvent.change(dialog().getByLabelText('Teacher'), { target: { value: s.ada.id } });
    const purpose = within(dialog().getByRole('group', { name: 'Clear purpose' }));
    fireEvent.click(purpose.getByRole('button', { name: 'Secure' }));
    fireEvent.click(purpose.getByRole('button', { name: 'Secure' }));
    const participation = within(dialog().getByRole('group', { name: 'Students took part' }));
    fireEvent.click(participation.getByRole('button', { name: 'Emerging' }));
    fireEvent.click(button('Save and share'));
    await answer('Share');
    await until(() => channel.messages.includes('success: Shared with the teacher'));
    const [obs] = await held('lesson_observations');
    expect(obs.status).toBe('SHARED');
    const levels = Object.fromEntries(obs.ratings.map((r: any) => [r.key, r.level]));
    expect(levels).toMatchObject({ purpose: null, participation: 1 });
    await until(() => screen.queryByText('Ada Obi') !== null);
    expect(within(rowOf('Ada Obi')).getByText('Shared')).toBeTruthy();
  });

  test('a draft is deleted after the question', async () => {
    const s = await school();
    await s.records('lesson_observations', [
      {
        teacherId: s.ben.id,
        observerId: s.kemi.id,
        date: noonAgo(1),
        levels: LEVELS,
        criteria: CRITERIA,
        ratings: [],
        status: 'DRAFT',
      },
    ]);
    const channel = mountServerPage(suite, s.kemi.token, <TeachingQualityTracker />);
    await openTab('Observations');
    await screen.findByText('Ben Eze');
    expect(within(rowOf('Ben Eze')).getByText('Draft')).toBeTruthy();
    fireEvent.click(within(rowOf('Ben Eze')).getByRole('button', { name: 'Delete' }));
    expect(screen.getByRole('alertdialog', { name: 'Delete this draft?' })).toBeTruthy();
    await answer('Delete');
    await until(() => channel.messages.includes('success: Draft deleted'));
    await screen.findByText('No observations yet.');
  });

  test.each([
    ['a lead opening a teacher’s observation', 'kemi', 'Ada Obi', true],
    ['the teacher opening their own', 'ada', 'You', false],
  ] as const)('%s seeds its follow-up’s owner', async (_what, who, name, owned) => {
    const s = await school();
    const id = await s.shared(s.ada.id);
    mountServerPage(suite, s[who].token, <TeachingQualityTracker />);
    await openTab(who === 'kemi' ? 'Observations' : 'Observations of my lessons');
    await screen.findByText(name);
    fireEvent.click(within(rowOf(name)).getByRole('button', { name: 'Open' }));
    await dialog().findByText('Aims on the board');
    await dialog().findByText('No follow-ups yet.');
    fireEvent.click(dialog().getByRole('button', { name: 'Add a follow-up' }));
    expect(dialog().getByText(/^About the lesson of /)).toBeTruthy();
    if (owned)
      expect((dialog().getByLabelText('Who will do it') as HTMLSelectElement).value).toBe(s.ada.id);
    else expect(dialog().queryByLabelText('Who will do it')).toBeNull();
    fireEvent.change(dialog().getByLabelText('What is to be done'), {
      target: { value: 'Share the aims aloud' },
    });
    fireEvent.click(dialog().getByRole('button', { name: 'Save' }));
    await until(shows('Share the aims aloud'));
    const [action] = await held('quality_actions');
    expect(action).toMatchObject({ sourceKind: 'OBSERVATION', sourceId: id, ownerId: s.ada.id });
  });

  test('the observed teacher replies', async () => {
    const s = await school();
    await s.shared(s.ada.id);
    const channel = mountServerPage(suite, s.ada.token, <TeachingQualityTracker />);
    await openTab('Observations of my lessons');
    await screen.findByText('You');
    fireEvent.click(within(rowOf('You')).getByRole('button', { name: 'Open' }));
    const box = await dialog().findByLabelText('Your reply');
    expect(button('Send reply').disabled).toBe(true);
    fireEvent.change(box, { target: { value: 'I will try exit tickets' } });
    fireEvent.click(button('Send reply'));
    await until(() => channel.messages.includes('success: Reply saved'));
    await until(() => screen.queryByRole('button', { name: 'Update reply' }) !== null);
    expect((await held('lesson_observations'))[0].teacherReply).toBe('I will try exit tickets');
  });
});

describe('follow-ups and the rubric', { timeout: 120_000 }, () => {
  test('"Drop it" needs a reason, "Mark done" none; a lead reopens', async () => {
    const s = await school();
    await s.records('quality_actions', [
      {
        title: 'Re-teach fractions',
        ownerId: s.ada.id,
        createdById: s.kemi.id,
        reviewDate: noonAgo(2),
        status: 'OPEN',
        sourceKind: 'GENERAL',
      },
      {
        title: 'Check homework books',
        ownerId: s.ada.id,
        createdById: s.kemi.id,
        reviewDate: noonAgo(-5),
        status: 'OPEN',
        sourceKind: 'GENERAL',
      },
    ]);
    const channel = mountServerPage(suite, s.kemi.token, <TeachingQualityTracker />);
    await openTab('Follow-ups');
    await screen.findByText('Re-teach fractions');
    expect(within(rowOf('Re-teach fractions')).getByText('Past')).toBeTruthy();
    expect(within(rowOf('Check homework books')).queryByText('Past')).toBeNull();

    fireEvent.click(within(rowOf('Re-teach fractions')).getByRole('button', { name: 'Drop' }));
    expect(button('Drop it').disabled).toBe(true);
    fireEvent.change(dialog().getByLabelText('Why it is being dropped'), {
      target: { value: 'Covered in class' },
    });
    expect(button('Drop it').disabled).toBe(false);
    fireEvent.click(button('Cancel'));

    fireEvent.click(within(rowOf('Re-teach fractions')).getByRole('button', { name: 'Done' }));
    expect(button('Mark done').disabled).toBe(false);
    fireEvent.click(button('Mark done'));
    await until(() => channel.messages.includes('success: Marked done'));
    await until(() => screen.queryByText('Re-teach fractions') === null);

    await openTab('Done and dropped');
    await screen.findByText('Re-teach fractions');
    fireEvent.click(within(rowOf('Re-teach fractions')).getByRole('button', { name: 'Reopen' }));
    await until(() => channel.messages.includes('success: Reopened'));
    await screen.findByText('Nothing here.');
    expect((await held('quality_actions')).map((a: any) => a.status)).toEqual(['OPEN', 'OPEN']);
  });

  test('the rubric is saved for the school and reset after the question', async () => {
    const s = await school();
    const channel = mountServerPage(suite, s.kemi.token, <TeachingQualityTracker />);
    await openTab('Observation rubric');
    await screen.findByText(/This is TVH's own rubric; saving makes it your school's\./);
    expect(screen.queryByRole('button', { name: "Reset to TVH's rubric" })).toBeNull();
    fireEvent.change(screen.getByLabelText('Name'), { target: { value: 'Hill Top rubric' } });
    fireEvent.click(button('Save rubric'));
    await until(() => channel.messages.includes('success: Rubric saved'));
    await until(() => screen.queryByRole('button', { name: "Reset to TVH's rubric" }) !== null);
    fireEvent.click(button("Reset to TVH's rubric"));
    expect(
      screen.getByRole('alertdialog', {
        name: "Go back to TVH's own rubric? Your changes will be removed.",
      }),
    ).toBeTruthy();
    await answer('Reset');
    await until(() => channel.messages.includes('success: Rubric reset'));
    await until(
      () =>
        (screen.getByLabelText('Name') as HTMLInputElement).value ===
        "TVH's lesson observation rubric",
    );
    expect(screen.queryByRole('button', { name: "Reset to TVH's rubric" })).toBeNull();
  });
});
