// The card's PDF read back as text, page by page: its blocks stay together as on a printed card.
import { getDocument } from 'pdfjs-dist/legacy/build/pdf.mjs';
import { describe, expect, it } from 'vitest';
import { normaliseCassScoreRules } from '../../grades/cassScoreRules';
import { resolveGradeSystem } from '../../grades/gradeScale';
import { textFacesOnDisk } from '../../pdf/textFacesOnDisk';
import { terminalCardPdf } from './cardPdf';
import { cardViewOf, type CardView } from './cardView';

/** The text runs of each page of a PDF. */
async function pageRuns(blob: Blob): Promise<string[][]> {
  const data = new Uint8Array(await blob.arrayBuffer());
  const doc = await getDocument({ data, isEvalSupported: false }).promise;
  const pages: string[][] = [];
  for (let n = 1; n <= doc.numPages; n += 1) {
    const content = await (await doc.getPage(n)).getTextContent();
    pages.push(content.items.flatMap((item) => ('str' in item && item.str ? [item.str] : [])));
  }
  await doc.destroy();
  return pages;
}

const SUBJECTS = [
  'Mathematics',
  'English Language',
  'Basic Science',
  'Basic Technology',
  'Social Studies',
  'Civic Education',
  'Christian Religious Studies',
  'Cultural And Creative Arts',
  'Agricultural Science',
  'Home Economics',
  'Business Studies',
  'Computer Studies',
  'French',
  'Yoruba',
  'Physical And Health Education',
  'Security Education',
  'Music',
  'Literature In English',
  'History',
  'Igbo',
  'Hausa',
  'Fine Art',
  'Technical Drawing',
  'Geography',
];

function cardWith(subjects: number): CardView {
  const view = cardViewOf({
    report: {
      student: { firstName: 'Ada', lastName: 'Okon', studentId: 'hts/001' },
      term: {
        id: 't1',
        name: 'First Term',
        cass: ['First test', 'Second test', 'Assignment', 'Project', 'Examination'].map((name) => ({
          name,
        })),
      },
      class: { section: 'A', class: { name: 'JSS 1' } },
      remarks: {
        behavioralNote: 'Ada is polite and helps her classmates settle in every morning.',
        academicSummary:
          'A steady term: Ada worked hard in every subject and should keep reading every day.',
      },
    },
    school: {
      name: 'Hilltop School',
      address: '1 School Road',
      reportPreferences: { schoolDetailsSettings: { showStamp: true } },
    },
    rules: normaliseCassScoreRules(undefined),
    scale: resolveGradeSystem(undefined),
    sessionTerms: [],
  });
  const rows = SUBJECTS.slice(0, subjects).map((name, i) => ({
    id: `s${i}`,
    name,
    teacher: 'Mrs Bisi Adeyemi-Okonkwo',
    comment: 'Good effort this term; keep practising at home.',
    cells: ['8', '9', '7', '8', '37'],
    total: 69,
    rescaled: false,
    missing: [],
    statuses: [],
    grade: 'B',
    remark: 'Very Good',
  }));
  return { ...view, rows };
}

// Enough subject counts that the card's end falls at every point near a page's foot: a case each.
const SUBJECT_COUNTS = SUBJECTS.slice(7).map((_, i) => i + 8);

describe('the report card as a PDF', () => {
  it.each(SUBJECT_COUNTS)(
    'keeps "Grade" whole and the signature and stamp with the academic summary (%i subjects)',
    async (subjects) => {
      const pages = await pageRuns(
        await terminalCardPdf(cardWith(subjects), textFacesOnDisk(), { today: new Date(0) }),
      );
      const pageOf = (run: string) => pages.findIndex((p) => p.includes(run));
      expect(pages[0]).toContain('Grade');
      expect(pages.flat()).not.toContain('Grad');
      expect(pageOf('Signature and Stamp')).toBeGreaterThanOrEqual(0);
      expect(pageOf('Signature and Stamp')).toBe(pageOf('Academic Summary'));
    },
  );
});
