// The scheme of work parser's rules on tables of cells: week labels, breaks and examinations,
// header rows, and the weeks the administrator reviews.
import { describe, expect, test } from 'vitest';
import { isNonTeaching } from './columnNames';
import {
  importButtonText,
  importWeeksOf,
  reviewHeading,
  reviewWeeksOf,
  tableChoiceText,
} from './reviewWeeks';
import { tableToWeeks, type Table } from './tableWeeks';
import { pdfWeekLabel, weekNumbersOf } from './weekLabels';

const weeksAndTopics = (table: Table, columns?: string[]) =>
  tableToWeeks(table, columns).map((w) => [w.weekNumber, w.strands.map(([, t]) => t).join('|')]);

describe('week labels', () => {
  test.each([
    ['Wk 1', [1]],
    ['2.', [2]],
    ['week 12', [12]],
    ['3, 4', [3, 4]],
    ['3 and 4', [3, 4]],
    ['1 & 5', [1, 5]],
    ['5–7', [5, 6, 7]],
    ['4-6', [4, 5, 6]],
    ['8 to 9', []],
    ['Half term', []],
    ['7-5', []],
    ['', []],
    ['1-500', []],
  ])('a table cell %j covers weeks %j', (cell, weeks) => {
    expect(weekNumbersOf(cell)).toEqual(weeks);
  });

  test.each([
    ['Week 3.', '3'],
    ['4 – 6', '4-6'],
    ['7 to 8', '7-8'],
    ['1 & 5', '1-5'],
    ['9 — 10', '9-10'],
    ['WK 11', '11'],
    ['6 to 5', null],
    ['100', null],
    ['Topic', null],
  ])('a PDF week cell %j is written %j', (cell, label) => {
    expect(pdfWeekLabel(cell)).toBe(label);
  });

  test('a spreadsheet table gives weeks 1 to 7 and skips rows that are no week', () => {
    const table: Table = [
      ['Week', 'Topic'],
      ['Wk 1', 'Sets'],
      ['2.', 'Numbers'],
      ['3, 4', 'Fractions'],
      ['5–7', 'Angles'],
      ['8 to 9', 'Lost'],
      ['Half term', ''],
    ];
    expect(weeksAndTopics(table)).toEqual([
      [1, 'Sets'],
      [2, 'Numbers'],
      [3, 'Fractions'],
      [4, 'Fractions'],
      [5, 'Angles'],
      [6, 'Angles'],
      [7, 'Angles'],
    ]);
  });

  test('a row "3 and 4" gives two weeks with copies of the same cells', () => {
    const [three, four] = tableToWeeks([
      ['Week', 'Topic', 'Content'],
      ['3 and 4', 'Ratio', 'Compare'],
    ]);
    expect(three).toEqual({
      weekNumber: 3,
      strands: [
        ['Topic', 'Ratio'],
        ['Content', 'Compare'],
      ],
    });
    expect(four.strands).toEqual(three.strands);
    expect(four.strands).not.toBe(three.strands);
  });
});

describe('non-teaching cells', () => {
  test.each([
    ['Mid Term Break', true],
    ['mid-term exam', true],
    ['Midterm break', true],
    ['End of Term Examination', true],
    ['General revision', true],
    ['Revision of fractions', true],
    ['Closing', true],
    ['–', true],
    ['-', true],
    ['   ', true],
    ['Mid-term test', false],
    ['Closing ceremony', false],
    ['General revision of algebra', false],
    ['—', false],
  ])('%j is non-teaching: %s', (cell, expected) => {
    expect(isNonTeaching(cell)).toBe(expected);
  });
});

describe('header rows', () => {
  test('a title row comes before the header, which has a week column name', () => {
    const table: Table = [
      ['Scheme of Work — JSS 1 Mathematics', '', ''],
      ['WK NO.', 'Topics/ Sub-topics', 'Content'],
      ['1', 'Sets', 'Listing'],
    ];
    const [week] = tableToWeeks(table);
    expect(week.strands.map(([label]) => label)).toEqual(['Topics/ Sub-topics', 'Content']);
    expect(reviewWeeksOf([week])[0].topics).toEqual([
      { strand: null, title: 'Sets', objective: 'Listing' },
    ]);
  });

  test('a row holding only "Week" is not a header', () => {
    expect(() =>
      tableToWeeks([
        ['Week', ''],
        ['1', 'Sets'],
      ]),
    ).toThrow('Could not find a header row with a "Week" column.');
  });

  test('repeated labels take " (2)" until unique', () => {
    const [week] = tableToWeeks([
      ['Week', 'Theme', 'Theme', 'Theme', 'week'],
      ['1', 'a', 'b', 'c', 'd'],
    ]);
    expect(week.strands.map(([label]) => label)).toEqual([
      'Theme',
      'Theme (2)',
      'Theme (2) (2)',
      'week (2)',
    ]);
  });

  test('typed columns find their header whatever the case, and the first is the week column', () => {
    const table: Table = [
      ['', 'GRAMMAR', 'Reading', 'WEEK'],
      ['x', 'Nouns', 'Stories', '1'],
    ];
    const [week] = tableToWeeks(table, ['week', 'Grammar', 'Reading']);
    expect(week).toEqual({
      weekNumber: 1,
      strands: [
        ['Grammar', 'Nouns'],
        ['Reading', 'Stories'],
      ],
    });
    expect(() => tableToWeeks(table, ['Week', 'Focus'])).toThrow(
      'Could not find a header row containing all of: Week, Focus',
    );
  });

  test('a short row reads its missing cells as empty', () => {
    const [week] = tableToWeeks([
      ['Week', 'Topic', 'Content'],
      ['1', 'Sets'],
    ]);
    expect(week.strands).toEqual([
      ['Topic', 'Sets'],
      ['Content', ''],
    ]);
  });
});

describe('weeks for review', () => {
  const review = (table: Table) => reviewWeeksOf(tableToWeeks(table));

  test.each<[string, Table, unknown[]]>([
    [
      'a dash in Resources leaves the Content text alone as objective',
      [
        ['Week', 'Topics', 'Content', 'Resources'],
        ['1', 'Sets', 'Listing members', '—'],
      ],
      [{ strand: null, title: 'Sets', objective: 'Listing members' }],
    ],
    [
      'two filled columns give labelled lines',
      [
        ['Week', 'Topics', 'Content', 'Resources'],
        ['1', 'Sets', 'Listing members', 'Charts'],
      ],
      [{ strand: null, title: 'Sets', objective: 'Content: Listing members\nResources: Charts' }],
    ],
    [
      'a topic alone has no objective',
      [
        ['Week', 'Topic', 'Content'],
        ['1', 'Sets', '- -'],
      ],
      [{ strand: null, title: 'Sets' }],
    ],
    [
      'without a topic column each strand is a topic',
      [
        ['Week', 'Speech Work', 'Grammar'],
        ['1', 'Vowels', 'Nouns'],
      ],
      [
        { strand: 'Speech Work', title: 'Vowels' },
        { strand: 'Grammar', title: 'Nouns' },
      ],
    ],
    [
      'a revision strand drops only that strand',
      [
        ['Week', 'Speech Work', 'Grammar'],
        ['1', 'Revision', 'Nouns'],
      ],
      [{ strand: 'Grammar', title: 'Nouns' }],
    ],
    [
      'a revision topic leaves the week empty',
      [
        ['Week', 'Topic', 'Content'],
        ['1', 'Revision', 'All of it'],
      ],
      [],
    ],
  ])('%s', (_name, table, topics) => {
    expect(review(table)[0].topics).toEqual(topics);
  });

  test('the heading, the import button and the table choice count what is shown', () => {
    const one = review([
      ['Week', 'Topic'],
      ['1', 'Sets'],
    ]);
    expect(reviewHeading('scheme.xlsx', one)).toBe('scheme.xlsx — 1 topic across 1 week');
    expect(importButtonText(one)).toBe('Import 1 Topic');
    const many = review([
      ['Week', 'Speech Work', 'Grammar'],
      ['3', 'Vowels', 'Nouns'],
      ['4', 'Closing', ''],
      ['1 & 2', 'A very long speech work topic that goes on for many words', 'Verbs'],
    ]);
    expect(reviewHeading('s.pdf', many)).toBe('s.pdf — 6 topics across 4 weeks');
    expect(importButtonText(many)).toBe('Import 6 Topics');
    expect(tableChoiceText(1, many)).toBe('Table 2: weeks 1 to 4, starts with Vowels');
    expect(tableChoiceText(0, many.slice(2))).toBe(
      'Table 1: weeks 1 to 2, starts with A very long speech work topic that goes on for man',
    );
    expect(tableChoiceText(0, [{ weekNumber: 4, topics: [] }])).toBe('Table 1: weeks 4 to 4');
  });

  test('only weeks with topics are sent, objectives trimmed and left out when empty', () => {
    expect(
      importWeeksOf([
        { weekNumber: 1, topics: [{ strand: null, title: ' Sets ', objective: '  ' }] },
        { weekNumber: 2, topics: [] },
        { weekNumber: 3, topics: [{ strand: 'Grammar', title: 'Nouns', objective: ' Name ' }] },
      ]),
    ).toEqual([
      { weekNumber: 1, topics: [{ strand: null, title: 'Sets' }] },
      { weekNumber: 3, topics: [{ strand: 'Grammar', title: 'Nouns', objective: 'Name' }] },
    ]);
  });
});
