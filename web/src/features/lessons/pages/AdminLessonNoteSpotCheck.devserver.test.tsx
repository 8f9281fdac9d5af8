// @vitest-environment jsdom
/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
// The administrator's spot check against the devserver: approving in each mode, in bulk and one
// by one, clearing the only open flag, sending back with a reason, and whole-term notes.
import { ApolloProvider } from '@apollo/client';
import { fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, test } from 'vitest';
import { OnlineFlagProvider } from '../../../ui/data/onlineFlag';
import { setSchool } from '../../../ui/store';
import { channelRecorder } from '../../../../test/support/channelRecorder';
import { pageServerSuite } from '../../../../test/support/pageServerSuite';
import { shows, until } from '../../../../test/support/serverPageWorld';
import { AdminLessonNoteSpotCheck } from './AdminLessonNoteSpotCheck';

const suite = pageServerSuite();

const ID = {
  maths: 'c0ffee000000000000000901',
  term: 'c0ffee000000000000000902',
  jss1: 'c0ffee000000000000000903',
  jss1a: 'c0ffee000000000000000904',
};

async function school(notes: Record<string, unknown>[]) {
  const seeded = await suite.server.seed({
    school: { email: 'office@school.test', password: 'adminpass', name: 'Hill Top' },
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    records: {
      subjects: [{ id: ID.maths, name: 'Mathematics' }],
      terms: [{ id: ID.term, name: 'First Term', start: '2027-01-04', end: '2027-03-26' }],
      classes: [{ id: ID.jss1, name: 'JSS 1', classNum: 0, status: 'ACTIVE' }],
      class_sections: [{ id: ID.jss1a, class: ID.jss1, section: 'A' }],
    },
  });
  const [ada] = seeded.teachers;
  const made = await suite.server.control<{ records: Record<string, string[]> }>('POST', '/seed', {
    schoolId: seeded.school.id,
    records: {
      lesson_notes: notes.map((n) => ({
        teacher: ada.id,
        classSection: ID.jss1a,
        subject: ID.maths,
        term: ID.term,
        content: '<p>Plan</p>',
        flags: [],
        hasOpenFlag: false,
        reviewStatus: 'PENDING',
        ...n,
      })),
    },
  });
  return { schoolId: seeded.school.id, admin: seeded.school.token, ids: made.records.lesson_notes };
}
type School = Awaited<ReturnType<typeof school>>;

function mount(s: School) {
  const channel = channelRecorder();
  channel.store.dispatch(setSchool({ id: s.schoolId }));
  render(
    <ApolloProvider client={suite.client(s.admin).client}>
      <channel.wrapper>
        <OnlineFlagProvider online>
          <MemoryRouter>
            <AdminLessonNoteSpotCheck />
          </MemoryRouter>
        </OnlineFlagProvider>
      </channel.wrapper>
    </ApolloProvider>,
  );
  return channel;
}

const row = (heading: string) => screen.getByRole('listitem', { name: heading });
const statusAt = async () => {
  const { records } = await suite.server.control<{ records: any[] }>(
    'GET',
    '/records?store=lesson_notes',
  );
  return Object.fromEntries(records.map((r) => [r.weekNumber ?? 'term', r.reviewStatus]));
};

describe('the lesson-note spot check', { timeout: 180_000 }, () => {
  test('approving in "To Approve" removes the note; in "Browse" it stays approved', async () => {
    const s = await school([{ weekNumber: 1 }, { weekNumber: 2 }, { weekNumber: null }]);
    const channel = mount(s);
    await screen.findByRole('listitem', { name: 'Week 1 · Mathematics' });
    expect(row('Whole term · Mathematics')).toBeTruthy();
    fireEvent.click(within(row('Week 1 · Mathematics')).getByRole('button', { name: 'Approve' }));
    await until(() => !screen.queryByRole('listitem', { name: 'Week 1 · Mathematics' }));
    expect(channel.messages).toContain('success: Approved. Students can see it now.');
    expect((await statusAt())[1]).toBe('APPROVED');

    fireEvent.click(screen.getByRole('button', { name: 'Browse' }));
    await screen.findByRole('listitem', { name: 'Week 1 · Mathematics' });
    fireEvent.click(within(row('Week 2 · Mathematics')).getByRole('button', { name: 'Approve' }));
    await until(() => !!within(row('Week 2 · Mathematics')).queryByText('Approved'));
    expect(within(row('Week 2 · Mathematics')).queryByRole('checkbox')).toBeNull();
  });

  test('"Approve all" asks first and approves every note shown', async () => {
    const s = await school([{ weekNumber: 1 }, { weekNumber: 2 }, { weekNumber: 3 }]);
    const channel = mount(s);
    fireEvent.click(await screen.findByRole('button', { name: 'Approve all 3' }));
    const ask = 'Approve the 3 lesson notes shown? Students and parents will see them.';
    fireEvent.click(
      within(await screen.findByRole('alertdialog', { name: ask })).getByRole('button', {
        name: 'Approve all',
      }),
    );
    await until(shows('No lesson notes waiting for approval.'));
    expect(channel.messages).toContain('success: 3 lesson notes approved.');
    expect(await statusAt()).toEqual({ 1: 'APPROVED', 2: 'APPROVED', 3: 'APPROVED' });
  });

  test('dismissing the only open flag takes the note off "Open Flags"', async () => {
    const flag = {
      id: 'f1',
      comment: 'Too short',
      flaggedBy: 'x',
      flaggedAt: '2027-01-05T10:00:00Z',
      resolved: false,
    };
    const s = await school([{ weekNumber: null, hasOpenFlag: true, flags: [flag] }]);
    mount(s);
    await screen.findByRole('listitem', { name: 'Whole term · Mathematics' });
    fireEvent.click(screen.getByRole('button', { name: 'Open Flags' }));
    await until(shows('Too short'));
    fireEvent.click(
      within(row('Whole term · Mathematics')).getByRole('button', { name: 'Dismiss Flag' }),
    );
    await until(shows('No open flags.'));
  });

  test('"Send back" trims the reason; the dialog names the whole term', async () => {
    const s = await school([{ weekNumber: null }]);
    const channel = mount(s);
    await screen.findByRole('listitem', { name: 'Whole term · Mathematics' });
    fireEvent.click(
      within(row('Whole term · Mathematics')).getByRole('button', { name: 'Send back' }),
    );
    const dialog = await screen.findByRole('dialog', { name: 'Send back JSS 1 A ·Whole term' });
    fireEvent.change(within(dialog).getByLabelText('What should the teacher change?'), {
      target: { value: '  Add examples  ' },
    });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Send back' }));
    await until(() => channel.messages.includes('success: Sent back to the teacher.'));
    const { records } = await suite.server.control<{ records: any[] }>(
      'GET',
      '/records?store=lesson_notes',
    );
    expect(records[0]).toMatchObject({ reviewStatus: 'RETURNED', reviewNote: 'Add examples' });
  });
});
