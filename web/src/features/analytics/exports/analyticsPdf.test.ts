import { describe, expect, it } from 'vitest';
import { readPdfText } from '@test/support/pdfText';
import type { AnalyticsSection } from '../engine/types';
import { analyticsPdf, pdfText } from './analyticsPdf';

const debtors = Array.from({ length: 37 }, (_, i) => ({
  name: `Student ${i + 1}`,
  owed: `₦${(i + 1) * 100}`,
}));

const finance: AnalyticsSection = {
  key: 'finance',
  title: 'Fees and finance',
  note: 'Bills of the chosen period · paid or not',
  tiles: [
    { label: 'Collected', value: '₦1,250', tone: 'green' },
    { label: 'Outstanding', value: '₦3,700', hint: 'Across 37 students' },
    { label: 'Collection rate', value: '—' },
  ],
  bests: [{ label: 'Owes the most', name: 'Student 37', value: '₦3,700', tone: 'worst' }],
  charts: [
    {
      type: 'bar',
      title: 'Rate by class',
      labels: ['JSS 1', 'JSS 2'],
      series: [{ label: 'Rate', data: [87.55, 1234.5] }],
      percent: true,
    },
  ],
  details: {
    owing: {
      title: 'Students owing fees',
      columns: [
        { key: 'name', label: 'Student' },
        { key: 'owed', label: 'Owed (₦)', align: 'right' },
      ],
      rows: debtors,
    },
  },
};

const allText = (pages: { text: string[] }[]) => pages.flatMap((p) => p.text);

describe('the analytics PDF', () => {
  it.each([
    ['₦1,250', '₦1,250'],
    ['Owed (₦)', 'Owed (₦)'],
    ['2025/2026 · First Term — draft', '2025/2026 · First Term — draft'],
    ['', '-'],
    ['  ', '-'],
    [null, '-'],
  ])('prints %j as %j', (value, printed) => {
    expect(pdfText(value)).toBe(printed);
  });

  it('prints the header, the sections with their tables cut short, and the footer', async () => {
    const blob = await analyticsPdf({
      schoolName: 'Hill Top School',
      filterLabel: 'All sessions',
      headline: [{ label: 'Students', value: '412' }],
      sections: [finance],
      printedAt: new Date(2026, 4, 4),
    });
    const { pages, title } = await readPdfText(blob);
    expect(title).toBe('Analytics - Hill Top School');
    const text = allText(pages);
    expect(text).toContain('Hill Top School');
    expect(text).toContain('School analytics - All sessions - printed 4 May 2026');
    expect(text).toEqual(
      expect.arrayContaining([
        '412',
        'Fees and finance',
        'Bills of the chosen period · paid or not',
        '₦1,250',
        'Across 37 students',
        'Owes the most',
        'Rate by class',
        '87.6%',
        '1,234.5%',
        'Owed (₦)',
        'Student 10',
        'First 10 of 37 rows. The full list is on the Analytics page.',
      ]),
    );
    expect(text).not.toContain('Student 11');
    expect(text).toContain('—');
    pages.forEach((page, i) => {
      expect(page.text).toContain('TVH analytics');
      expect(page.text).toContain(`Page ${i + 1} of ${pages.length}`);
      // Every page starts with the header.
      expect(page.text[0]).toBe('Hill Top School');
    });
  });

  it('a long document repeats the header on every page, and a missing name prints "School"', async () => {
    const many = Array.from({ length: 12 }, (_, i) => ({
      ...finance,
      key: `s${i}`,
      title: `Section ${i + 1}`,
    }));
    const blob = await analyticsPdf({
      schoolName: '',
      filterLabel: 'This term',
      headline: [],
      sections: many,
    });
    const { pages, title } = await readPdfText(blob);
    expect(title).toBe('Analytics - School');
    expect(pages.length).toBeGreaterThan(1);
    for (const page of pages) expect(page.text[0]).toBe('School');
    expect(allText(pages)).toContain('Section 12');
  });

  it('leaves out a logo it cannot read and still prints', async () => {
    const blob = await analyticsPdf({
      schoolName: 'Hill Top School',
      logo: 'data:image/png;base64,bm90IGFuIGltYWdl',
      filterLabel: 'All sessions',
      headline: [],
      sections: [finance],
    });
    const { pages } = await readPdfText(blob);
    expect(pages[0].text[0]).toBe('Hill Top School');
  });
});
