// @vitest-environment page
import { afterEach, describe, expect, it, vi } from 'vitest';
import { FakeTimers } from '@test/support/fakeTimers';
import { printHtmlInHiddenFrame } from '@/ui/printing';
import { printReport } from './printReport';
import { weeklyReportPrintHtml } from './weeklyReportPrintHtml';

afterEach(() => {
  document.body.innerHTML = '';
});

const parse = (html: string) => new DOMParser().parseFromString(html, 'text/html');

const REPORT = {
  student: { firstName: 'Ada', lastName: 'Obi' },
  weekStart: '2026-10-05',
  weekEnd: '2026-10-09',
  behavioralNotes: { attendance: { daysPresent: 4, daysAbsent: 1 }, conduct: 'EXEMPLARY' },
  academicProgress: [],
  strengths: ['Reading'],
  areasForImprovement: ['Spelling'],
  recommendations: ['Read nightly'],
  teacherComments: '<p>Kind</p>',
};

describe('the printable report page', () => {
  it('prints 400 ms after writing, while other pages keep their own timing', async () => {
    const timers = new FakeTimers();
    const print = vi.fn();
    void printReport(REPORT, { name: 'Hill Top' }, 'weekly', {
      timers,
      print,
      resolveLogo: async () => null,
    });
    await timers.advance(0);
    await timers.advance(399);
    expect(print).not.toHaveBeenCalled();
    await timers.advance(1);
    expect(print).toHaveBeenCalledTimes(1);

    const sheet = vi.fn();
    void printHtmlInHiddenFrame('<p>Codes</p>', { timers, print: sheet });
    await timers.advance(200);
    expect(sheet).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['weekly', 'Week of 05 Oct 2026 – 09 Oct 2026', false],
    ['mid-term', 'First Term', true],
  ] as const)('draws the %s kind with its own heading and lists', (kind, sub, recommendations) => {
    const doc = parse(
      weeklyReportPrintHtml(
        { ...REPORT, term: { name: 'First Term' } },
        { name: 'hill Top' },
        kind,
      ),
    );
    expect(doc.body.textContent).toContain(sub);
    expect(doc.querySelector('.tile')?.textContent).toBe('H');
    expect(doc.querySelector('footer')?.textContent).toBe('hill TopPowered by tarvenHall');
    expect(doc.body.textContent?.includes('Recommendations')).toBe(recommendations);
    // No subjects, no table.
    expect(doc.querySelector('table')).toBeNull();
  });

  it('keeps the text of hostile comments and names, never their markup', () => {
    const html = weeklyReportPrintHtml(
      {
        ...REPORT,
        student: { firstName: '<b>Ada</b>', lastName: 'Obi' },
        parentComments: 'Thanks<script>alert(1)</script><img src=x onerror="alert(2)">!',
      },
      { name: 'Hill Top', logo: 'data:image/png;base64,AAAA' },
      'weekly',
    );
    const doc = parse(html);
    expect(doc.querySelector('h1')?.textContent).toBe('<b>Ada</b> Obi — Weekly Report');
    expect(doc.querySelector('b')).toBeNull();
    expect(doc.querySelector('script')).toBeNull();
    expect(doc.querySelector('[onerror]')).toBeNull();
    expect(doc.body.textContent).toContain('Thanks!');
    expect(doc.querySelector('img.logo')?.getAttribute('src')).toBe('data:image/png;base64,AAAA');
  });
});
