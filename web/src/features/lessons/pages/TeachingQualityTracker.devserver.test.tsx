// @vitest-environment page
/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// "Teaching and Learning Quality" against the devserver: the access line, coverage, week marks
// and results by topic, for a lead and for a teacher.
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, test } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { TEACHING_WEEKS } from '../api/teachingQualityDocuments';
import { queryOrThrow } from '@/ui/data/serverCall';
import { localDayKey } from '@tvh/common/dates/utcDays';
import { TeachingQualityTracker } from './TeachingQualityTracker';

const suite = devserverSuite();
afterEach(() => cleanup());

const DAY = 86_400_000;
const isoDay = (ms: number) => new Date(ms).toISOString().slice(0, 10);
const ID = {
  session: 'c0ffee000000000000000401',
  first: 'c0ffee000000000000000402',
  second: 'c0ffee000000000000000403',
  maths: 'c0ffee000000000000000404',
  jss1: 'c0ffee000000000000000405',
  a: 'c0ffee000000000000000406',
  b: 'c0ffee000000000000000407',
  scheme: 'c0ffee000000000000000408',
  fractions: 'c0ffee000000000000000409',
  decimals: 'c0ffee00000000000000040a',
  quiz: 'c0ffee00000000000000040b',
  tobi: 'c0ffee00000000000000040c',
  lastYear: 'c0ffee00000000000000040e',
  old: 'c0ffee00000000000000040f',
  uche: 'c0ffee00000000000000040d',
};
const week = (n: number) => `c0ffee0000000000000005${String(n).padStart(2, '0')}`;

/**
 * Hill Top's JSS 1 A and B in week 3 of the first term; Ada teaches Mathematics, whose scheme
 * plans fractions in week 1 and decimals in week 2. In JSS 1 A Tobi and Uche answered a quiz:
 * a fractions question by its topic text, and one with no topic at all.
 */
async function school() {
  const now = Date.now();
  const seeded = await suite.server.seed({
    school: {
      email: 'admin@school.test',
      password: 'adminpass',
      name: 'Hill Top School',
      sessionId: ID.session,
    },
    teachers: [
      {
        email: 'ada@school.test',
        firstName: 'Ada',
        lastName: 'Obi',
        subjects: [{ subject: { id: ID.maths, name: 'Mathematics' }, classes: [0] }],
      },
    ],
    staff: [{ email: 'sam@school.test', firstName: 'Sam', lastName: 'Bursar' }],
    records: {
      subjects: [{ id: ID.maths, name: 'Mathematics' }],
      terms: [
        {
          id: ID.first,
          name: 'First Term',
          start: isoDay(now - 15 * DAY),
          end: isoDay(now + 60 * DAY),
        },
        { id: ID.second, name: 'Second Term', start: null, end: null },
        { id: ID.old, name: 'Third Term', start: null, end: null },
      ],
      sessions: [
        { id: ID.session, year: 2026, terms: [ID.first, ID.second], currentTerm: 0 },
        { id: ID.lastYear, year: 2025, terms: [ID.old], currentTerm: 0 },
      ],
      classes: [{ id: ID.jss1, name: 'JSS 1', classNum: 0, status: 'ACTIVE' }],
      class_sections: [
        { id: ID.a, class: ID.jss1, section: 'A' },
        { id: ID.b, class: ID.jss1, section: 'B' },
      ],
      curriculum_topics: [
        { id: ID.fractions, title: 'Fractions', subject: ID.maths, classGrade: 0 },
        { id: ID.decimals, title: 'Decimals', subject: ID.maths, classGrade: 0 },
      ],
      schemes_of_work: [
        {
          id: ID.scheme,
          subject: ID.maths,
          term: ID.first,
          classGrade: 0,
          status: 'APPROVED',
          coAuthors: [],
        },
      ],
      scheme_of_work_weeks: [1, 2, 3].map((n) => ({
        id: week(n),
        schemeOfWorkId: ID.scheme,
        weekNumber: n,
        topics:
          n === 1
            ? [{ strand: 'Number', topic: ID.fractions }]
            : n === 2
              ? [{ topic: ID.decimals }]
              : [],
        objective: null,
      })),
      students: [
        { id: ID.tobi, firstName: 'Tobi', lastName: 'Ade', class: ID.a },
        { id: ID.uche, firstName: 'Uche', lastName: 'Bello', class: ID.a },
      ],
      lesson_notes: [
        { classSection: ID.a, subject: ID.maths, term: ID.first, weekNumber: 1 },
        { classSection: ID.a, subject: ID.maths, term: ID.first, weekNumber: 2 },
        { classSection: ID.b, subject: ID.maths, term: ID.first, weekNumber: null },
      ],
      assignments: [
        {
          id: ID.quiz,
          title: 'Quiz',
          class: ID.a,
          subject: ID.maths,
          term: ID.first,
          weekNumber: null,
          questions: [
            {
              id: 'q1',
              question: 'Half of 8?',
              questionType: 'MCQ',
              answer: '4',
              points: 1,
              topic: 'Fractions',
            },
            { id: 'q2', question: 'Point five?', questionType: 'MCQ', answer: '0.5', points: 1 },
          ],
          submissions: [
            { student: ID.tobi, answers: { q1: '4', q2: '0.5' } },
            { student: ID.uche, answers: { q1: '3', q2: '0.5' } },
          ],
        },
      ],
    },
  });
  return { admin: seeded.school.token, ada: seeded.teachers[0].token, sam: seeded.staff[0].token };
}

const button = (name: string, scope = screen) =>
  scope.getByRole('button', { name }) as HTMLButtonElement;
const rowOf = (text: string) => screen.getByText(text).closest('tr') as HTMLElement;
const dialog = () => within(screen.getByRole('dialog'));
const weekLine = (n: number) => within(screen.getByRole('listitem', { name: `Week ${n}` }));

async function weeksOnServer(token: string) {
  const answer = await queryOrThrow(suite.client(token).client, TEACHING_WEEKS, {
    termId: ID.first,
    classSectionId: ID.a,
    subjectId: ID.maths,
  });
  return answer.teachingWeeks.weeks;
}

describe('teaching quality tracker', { timeout: 120_000 }, () => {
  test('tells a reader without access what the page is for', async () => {
    const s = await school();
    mountServerPage(suite, s.sam, <TeachingQualityTracker />);
    await screen.findByText(
      "This is for teachers and for staff your school's admin has asked to look after academic quality.",
    );
    expect(screen.queryByRole('tab')).toBeNull();
  });

  test('shows the lead each class’s coverage, term by term', async () => {
    const s = await school();
    mountServerPage(suite, s.admin, <TeachingQualityTracker />);
    await screen.findByText('JSS 1 A · Mathematics');
    expect(screen.getAllByRole('tab').map((t) => t.textContent)).toEqual([
      'Coverage',
      'Results by topic',
      'Observations',
      'Follow-ups',
      'Observation rubric',
    ]);
    const a = within(rowOf('JSS 1 A · Mathematics'));
    expect(a.getByText('Ada Obi')).toBeTruthy();
    expect(a.getByText('2 weeks planned')).toBeTruthy();
    expect(a.getByText('2 weekly lesson notes')).toBeTruthy();
    expect(
      a.getByText(
        'By week 3, 2 planned weeks are due: 0 weeks marked taught, 2 due and not marked.',
      ),
    ).toBeTruthy();
    expect(within(rowOf('JSS 1 B · Mathematics')).getByText('Whole-term lesson note')).toBeTruthy();
    expect(
      (screen.getByLabelText('Term') as HTMLSelectElement).selectedOptions[0].textContent,
    ).toBe('First Term · current');
    fireEvent.change(screen.getByLabelText('Term'), { target: { value: ID.second } });
    await until(() => within(rowOf('JSS 1 A · Mathematics')).queryByText('None') !== null);
    expect(button('Weeks', within(rowOf('JSS 1 A · Mathematics')) as any).disabled).toBe(true);
    // A session's choice lands on its current term, else on its first.
    const term = () => (screen.getByLabelText('Term') as HTMLSelectElement).value;
    fireEvent.change(screen.getByLabelText('Session'), { target: { value: ID.lastYear } });
    expect(term()).toBe(ID.old);
    fireEvent.change(screen.getByLabelText('Session'), { target: { value: ID.session } });
    expect(term()).toBe(ID.first);
  });

  test('lets the class’s teacher mark weeks, and reloads the weeks and the coverage', async () => {
    const s = await school();
    const channel = mountServerPage(suite, s.ada, <TeachingQualityTracker />);
    await screen.findByText('JSS 1 A · Mathematics');
    expect(screen.getAllByRole('tab').map((t) => t.textContent)).toEqual([
      'Coverage',
      'Results by topic',
      'Observations of my lessons',
      'Follow-ups',
    ]);
    fireEvent.click(button('Weeks', within(rowOf('JSS 1 A · Mathematics')) as any));
    await until(() => screen.queryByRole('listitem', { name: 'Week 1' }) !== null);
    expect(
      dialog().getByText(/Each arm of a class is marked on its own\. This is week 3\./),
    ).toBeTruthy();
    expect(weekLine(1).getByText('Number: Fractions')).toBeTruthy();
    expect(weekLine(1).getByText('Due')).toBeTruthy();
    expect((weekLine(3).getByLabelText('Taught?') as HTMLSelectElement).disabled).toBe(true);

    fireEvent.change(weekLine(1).getByLabelText('Taught?'), { target: { value: 'PARTLY' } });
    await until(() => channel.messages.includes('success: Week marked'));
    let weeks = await weeksOnServer(s.ada);
    expect(weeks[0].mark).toMatchObject({
      status: 'PARTLY',
      taughtOn: `${localDayKey()}T12:00:00.000Z`,
    });
    await until(() => weekLine(1).queryByText(/marked by Ada Obi/) !== null);
    await until(shows('1 partly'));

    // A changed day is sent when the field is left, without a message.
    const day = isoDay(Date.now() - 9 * DAY);
    const field = weekLine(1).getByLabelText('Taught on');
    fireEvent.change(field, { target: { value: day } });
    fireEvent.blur(field);
    await until(
      async () => (await weeksOnServer(s.ada))[0].mark?.taughtOn === `${day}T12:00:00.000Z`,
    );
    expect(channel.messages).toEqual(['success: Week marked']);

    fireEvent.change(weekLine(2).getByLabelText('Taught?'), { target: { value: 'NOT_TAUGHT' } });
    await until(() => channel.messages.length === 2);
    weeks = await weeksOnServer(s.ada);
    expect(weeks[1].mark).toMatchObject({ status: 'NOT_TAUGHT', taughtOn: null });
    await until(() => (weekLine(2).getByLabelText('Taught on') as HTMLInputElement).disabled);

    fireEvent.change(weekLine(1).getByLabelText('Taught?'), { target: { value: '' } });
    await until(() => channel.messages.includes('success: Mark removed'));
    expect((await weeksOnServer(s.ada))[0].mark).toBeNull();
    await until(shows('1 not taught, 1 due and not marked'));
  });

  test('shows a lead the marks without the controls', async () => {
    const s = await school();
    const teacher = suite.client(s.ada).client;
    await teacher.mutate({
      mutation: (await import('../api/teachingQualityDocuments')).MARK_WEEK_TAUGHT,
      variables: {
        input: {
          schemeOfWorkWeekId: week(1),
          classSectionId: ID.a,
          status: 'TAUGHT',
          taughtOn: `${localDayKey()}T12:00:00.000Z`,
          note: 'All done',
        },
      },
    });
    mountServerPage(suite, s.admin, <TeachingQualityTracker />);
    await screen.findByText('JSS 1 A · Mathematics');
    fireEvent.click(button('Weeks', within(rowOf('JSS 1 A · Mathematics')) as any));
    await until(() => screen.queryByRole('listitem', { name: 'Week 1' }) !== null);
    expect(
      dialog().getByText(
        'Only a teacher of this subject for this class marks its weeks. This is week 3.',
      ),
    ).toBeTruthy();
    expect(weekLine(1).getByText('Taught')).toBeTruthy();
    expect(weekLine(1).getByText('All done')).toBeTruthy();
    expect(weekLine(2).getByText('Not marked')).toBeTruthy();
    expect(screen.queryByLabelText('Taught?')).toBeNull();
  });

  test('reads results by topic, links a question, and opens a topic', async () => {
    const s = await school();
    const channel = mountServerPage(suite, s.ada, <TeachingQualityTracker />);
    await screen.findByText('JSS 1 A · Mathematics');
    fireEvent.click(button('Results by topic', within(rowOf('JSS 1 A · Mathematics')) as any));
    await screen.findByText('1 question has no topic');
    const fractions = within(rowOf('Fractions'));
    expect(fractions.getByText('50%')).toBeTruthy();
    expect(fractions.getByText('Few marks')).toBeTruthy();
    expect(fractions.getByText('Tested, not marked taught')).toBeTruthy();

    fireEvent.click(button('Link them'));
    await until(() => screen.queryByLabelText('Topic') !== null);
    fireEvent.change(screen.getByLabelText('Topic'), { target: { value: ID.decimals } });
    await until(() => channel.messages.includes('success: Question linked'));
    await screen.findByText('Every answered question has a topic.');
    fireEvent.click(button('Close'));
    await until(() => !document.body.textContent?.includes('has no topic'));
    await until(() => within(rowOf('Decimals')).queryByText('100%') !== null);

    fireEvent.click(button('Fractions'));
    await until(() => screen.queryByText('May need it explained again') !== null);
    expect(dialog().getByText('Students: 1 scored under half')).toBeTruthy();
    expect(
      within(dialog().getByText('Uche Bello').closest('tr') as HTMLElement).getByText('0 of 1'),
    ).toBeTruthy();
    expect(dialog().getByText(/Quiz · Mcq · Matched by its topic text/)).toBeTruthy();

    // A follow-up added from the topic is about it.
    fireEvent.click(button('Add a follow-up'));
    expect(dialog().getByText('About JSS 1 A · Mathematics · Fractions')).toBeTruthy();
    fireEvent.change(dialog().getByLabelText('What is to be done'), {
      target: { value: 'Re-teach halves' },
    });
    fireEvent.click(button('Save'));
    await until(() => channel.messages.includes('success: Follow-up added'));
    const { records } = await suite.server.control<{ records: any[] }>(
      'GET',
      '/records?store=quality_actions',
    );
    expect(records).toMatchObject([
      {
        title: 'Re-teach halves',
        sourceKind: 'TOPIC',
        classSectionId: ID.a,
        subjectId: ID.maths,
        topicId: ID.fractions,
        contextLabel: 'JSS 1 A · Mathematics · Fractions',
      },
    ]);
  });

  test('forgets the topic choice when the term changes', async () => {
    const s = await school();
    mountServerPage(suite, s.admin, <TeachingQualityTracker />);
    await screen.findByText('JSS 1 A · Mathematics');
    fireEvent.click(button('Results by topic', within(rowOf('JSS 1 A · Mathematics')) as any));
    await screen.findByText('1 question has no topic');
    fireEvent.change(screen.getByLabelText('Term'), { target: { value: ID.second } });
    await screen.findByText('Choose a class and subject to see its topics.');
    expect((screen.getByLabelText('Class and subject') as HTMLSelectElement).value).toBe('');
  });
});
