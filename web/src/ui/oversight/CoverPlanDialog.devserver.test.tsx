// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { CoverPlanDialog } from './CoverPlanDialog';

const suite = devserverSuite();
afterEach(() => cleanup());

const SEC_A = 'a0000000000000000000000a';
const SEC_B = 'a0000000000000000000000b';
const CARA = 'e0000000000000000000000c';
const ADA = 'e0000000000000000000000a';
const MATHS = 'b0000000000000000000000a';
const TIMETABLE = 'd0000000000000000000000a';
const MONDAY = '2026-03-02';

const lesson = (period: number, cls: string) => ({
  sourceTimetable: TIMETABLE,
  class: cls,
  subject: MATHS,
  day: 'MONDAY',
  period,
  timeStart: `0${7 + period}:00`,
  timeEnd: `0${7 + period}:40`,
});

/** Cara is away on Monday with two lessons; only Ada is free, and only in period 1. */
async function school() {
  return suite.server.seed({
    teachers: [
      { id: ADA, email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' },
      { id: CARA, email: 'cara@school.test', firstName: 'Cara', lastName: 'Uba' },
    ],
    records: {
      classes: [{ id: 'c0000000000000000000000a', name: 'JSS 1' }],
      class_sections: [
        { id: SEC_A, class: 'c0000000000000000000000a', section: 'A' },
        { id: SEC_B, class: 'c0000000000000000000000a', section: 'B' },
      ],
      subjects: [{ id: MATHS, name: 'Mathematics' }],
      timetables: [{ id: TIMETABLE, class: SEC_A, status: 'APPROVED' }],
      teacher_availability: [
        { teacher: CARA, fixedSchedules: [lesson(1, SEC_A), lesson(2, SEC_B)] },
        { teacher: ADA, fixedSchedules: [{ ...lesson(2, SEC_A) }] },
      ],
    },
  });
}

describe('the cover-plan dialog', { timeout: 120_000 }, () => {
  it('proposes the day, says where nobody is free, and accepts unedited without choices', async () => {
    const s = await school();
    const channel = mountServerPage(
      suite,
      s.school.token,
      <CoverPlanDialog source={{ teacherId: CARA, date: MONDAY }} onClose={() => undefined} />,
    );
    await until(shows('Cover for Cara Uba, monday 02 Mar 2026'));
    expect(shows('Period 1 · 08:00 to 08:40')()).toBe(true);
    expect(shows('Mathematics, JSS 1 A')()).toBe(true);
    expect(shows('Nobody is free at this time. Cancel or combine the class.')()).toBe(true);
    const first = screen.getByLabelText('Cover for period 1') as HTMLSelectElement;
    expect(first.value).toBe(ADA);
    expect(screen.queryByRole('button', { name: 'Save changes' })).toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Accept plan' }));
    await until(() =>
      channel.messages.includes('success: Cover plan accepted. The cover teachers have been told.'),
    );
    const [accepted] = await suite.server.requests('AcceptCoverPlan');
    expect((accepted.variables as { lessons: unknown }).lessons).toBeNull();
    await until(shows('Accepted by Admin'));
    const lessons = within(screen.getByRole('list', { name: 'Lessons' })).getAllByRole('listitem');
    expect(lessons.map((l) => l.textContent)).toEqual([
      expect.stringContaining('Covered'),
      expect.stringContaining('No cover'),
    ]);
    expect(screen.queryByRole('button', { name: 'Accept plan' })).toBeNull();
  });

  it('sends "Leave without cover" as no cover and a note as typed, then cancels on confirmation', async () => {
    const s = await school();
    const channel = mountServerPage(
      suite,
      s.school.token,
      <CoverPlanDialog source={{ teacherId: CARA, date: MONDAY }} onClose={() => undefined} />,
    );
    await until(shows('Cover for Cara Uba'));
    fireEvent.change(screen.getByLabelText('Cover for period 1'), {
      target: { value: '__none__' },
    });
    expect(shows('Proposed: Ada Obi')()).toBe(true);
    fireEvent.change(screen.getByLabelText('Note for period 2'), { target: { value: 'Merge' } });
    fireEvent.click(screen.getByRole('button', { name: 'Save changes' }));
    await until(() => channel.messages.includes('success: Plan saved'));
    const [saved] = await suite.server.requests('SaveCoverPlan');
    expect((saved.variables as { lessons: unknown }).lessons).toEqual([
      { key: `1:${SEC_A}`, noCover: true },
      { key: `2:${SEC_B}`, note: 'Merge' },
    ]);
    expect(screen.getAllByText('No cover').length).toBeGreaterThan(0);

    fireEvent.click(screen.getByRole('button', { name: 'Cancel plan' }));
    const ask = await screen.findByRole('alertdialog');
    expect(ask.textContent).toContain('Cancel this plan?');
    fireEvent.click(within(ask).getByRole('button', { name: 'Cancel plan' }));
    await until(() => channel.messages.includes('success: Cover plan cancelled'));
    await until(shows('Cancelled'));
    expect(screen.queryByRole('button', { name: 'Cancel plan' })).toBeNull();
  });

  it('says when a plan is not found, and shows a refused read as its message', async () => {
    const s = await school();
    const [teacher] = s.teachers;
    mountServerPage(
      suite,
      s.school.token,
      <CoverPlanDialog source={{ planId: 'ffffffffffffffffffffffff' }} onClose={() => undefined} />,
    );
    await until(shows("This cover plan wasn't found."));
    cleanup();
    mountServerPage(
      suite,
      teacher.token,
      <CoverPlanDialog source={{ teacherId: CARA, date: MONDAY }} onClose={() => undefined} />,
    );
    await until(shows('Only the admin and staff who monitor attendance plan cover.'));
  });
});
