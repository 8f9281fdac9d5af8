import { describe, expect, test } from 'vitest';
import { assignmentTitle, assignmentWindow, weekEnded } from '@tvh/common/lessons/assignmentDates';
import { flagBanner, newNoteChoices, noteOf, noteSnippet, withTranscript } from './noteModel';

const note = (weekNumber: number | null, extra: Record<string, unknown> = {}) =>
  noteOf({ id: `n${weekNumber}`, weekNumber, content: '', ...extra });

describe('the lesson note model', () => {
  test('the chooser leaves out weeks and the whole term that already have a note', () => {
    const labels = (notes: ReturnType<typeof note>[]) => newNoteChoices(notes).map((c) => c.label);
    expect(labels([note(2), note(15)])).toEqual([
      'The whole term',
      'Week 1',
      ...Array.from({ length: 12 }, (_, i) => `Week ${i + 3}`),
    ]);
    expect(labels([note(1), note(3), note(null)])).toEqual([
      'Week 2',
      ...Array.from({ length: 12 }, (_, i) => `Week ${i + 4}`),
    ]);
  });

  test.each([
    [
      'text with tags collapsed',
      { content: '<p>Add <b>fractions</b></p>\n<p> now</p>' },
      'Add fractions now',
    ],
    ['a file only', { attachment: { url: 'u', fileName: 'plan.pdf', kind: 'PDF' } }, 'plan.pdf'],
    [
      'a file without a name',
      { attachment: { url: 'u', fileName: null, kind: 'PDF' } },
      'Attached file',
    ],
    ['nothing', {}, 'No notes written yet'],
  ])('the card snippet of %s', (_name, extra, snippet) => {
    expect(noteSnippet(note(1, extra))).toBe(snippet);
  });

  test('the flag banner counts flagged notes and names their first open flag', () => {
    const flagged = (week: number | null, comment: string) =>
      note(week, {
        hasOpenFlag: 1,
        flags: [
          { id: 'a', comment: 'old', resolved: true },
          { id: 'b', comment, resolved: false },
        ],
      });
    expect(flagBanner([note(1)])).toBeNull();
    const banner = flagBanner([flagged(3, 'Too short'), note(4), flagged(null, 'Add a plan')]);
    expect(banner?.title).toBe('Admin flagged 2 notes');
    expect(banner?.lines.map((l) => [l.label, l.comment])).toEqual([
      ['Week 3:', 'Too short'],
      ['Whole term:', 'Add a plan'],
    ]);
    expect(flagBanner([flagged(1, 'x')])?.title).toBe('Admin flagged 1 note');
  });

  test.each([
    ['<p>x</p>', 'a < b', '<p>x</p><p>a &lt; b</p>'],
    ['', 'Tom & Ann > all', '<p>Tom &amp; Ann &gt; all</p>'],
    ['<p></p>', 'hello', '<p>hello</p>'],
    ['<p>x</p>', '   ', '<p>x</p>'],
    ['<p>x</p>', null, '<p>x</p>'],
  ])('dictating into %j', (content, transcript, result) => {
    expect(withTranscript(content, transcript)).toBe(result);
  });
});

describe('the assignment of a week', () => {
  const at = (d: Date) => [
    d.getFullYear(),
    d.getMonth() + 1,
    d.getDate(),
    d.getHours(),
    d.getMinutes(),
  ];

  test.each([
    ['Sunday 7 Sep 2025', '2025-09-07', 1, [2025, 9, 8, 0, 0], [2025, 9, 12, 23, 59]],
    ['Thursday 11 Sep 2025', '2025-09-11', 3, [2025, 9, 22, 0, 0], [2025, 9, 26, 23, 59]],
    ['Wednesday 10 Sep 2025', '2025-09-10', 1, [2025, 9, 8, 0, 0], [2025, 9, 12, 23, 59]],
    ['Saturday 13 Sep 2025', '2025-09-13', 1, [2025, 9, 15, 0, 0], [2025, 9, 19, 23, 59]],
    ['Monday 20 Oct 2025', '2025-10-20', 2, [2025, 10, 27, 0, 0], [2025, 10, 31, 23, 59]],
  ])('a term starting %s (%s), week %i', (_name, start, week, opens, due) => {
    const w = assignmentWindow(start, '2025-12-19', week);
    expect(w && at(w.opensAt)).toEqual(opens);
    expect(w && at(w.dueAt)).toEqual(due);
  });

  test('a week across the autumn clock change still opens on Monday in London', () => {
    const before = process.env.TZ;
    process.env.TZ = 'Europe/London';
    try {
      const w = assignmentWindow('2025-10-20', '2025-12-19', 2)!;
      expect(at(w.opensAt)).toEqual([2025, 10, 27, 0, 0]);
      expect(at(w.dueAt)).toEqual([2025, 10, 31, 23, 59]);
      expect(w.opensAt.getDay()).toBe(1);
    } finally {
      if (before === undefined) delete process.env.TZ;
      else process.env.TZ = before;
    }
  });

  test('a week ending after the term is due on its last day; one starting after has none', () => {
    const short = assignmentWindow('2025-09-08', '2025-09-17', 2);
    expect(short && at(short.dueAt)).toEqual([2025, 9, 17, 23, 59]);
    expect(assignmentWindow('2025-09-08', '2025-09-17', 3)).toBeNull();
    expect(assignmentWindow('', '2025-09-17', 1)).toBeNull();
  });

  test('a week has ended once its due time has come', () => {
    const w = assignmentWindow('2025-09-08', '2025-12-19', 1)!;
    expect(weekEnded(w, w.dueAt.getTime() - 1)).toBe(false);
    expect(weekEnded(w, w.dueAt.getTime())).toBe(true);
    expect(weekEnded(null, Date.now())).toBe(false);
  });

  test.each([
    [5, '  PHOTOSYNTHESIS in plants ', 'Week 5 assignment: Photosynthesis in plants'],
    [4, '', 'Week 4 assignment'],
    [4, null, 'Week 4 assignment'],
  ])('the title of week %i with topic %j', (week, topic, title) => {
    expect(assignmentTitle(week, topic)).toBe(title);
  });
});
