// Every kind of PDF the application makes prints a name with tone and combining marks, and the
// naira sign, as they are written: read back with the PDF reader, the text is the same text.
import { describe, expect, it } from 'vitest';
import { normaliseIncident } from '@tvh/common/continuity/incidentModel';
import { normaliseCassScoreRules } from '@tvh/common/grades/cassScoreRules';
import { resolveGradeSystem } from '@tvh/common/grades/gradeScale';
import { terminalCardPdf } from '@tvh/common/reports/card/cardPdf';
import { cardViewOf } from '@tvh/common/reports/card/cardView';
import { analyticsPdf } from '../src/features/analytics/exports/analyticsPdf';
import { calendarPdf, tablePdf } from '../src/features/community/model/calendarPdf';
import { continuityIncidentPdf } from '../src/features/oversight/continuity/continuityIncidentPdf';
import { readReport } from '../src/features/reports/weekly/weeklyReportRecord';
import { weeklyReportPdf } from '../src/features/reports/weekly/weeklyReportPdf';
import { cassScoreSheetPdf } from '../src/ui/gradingDocuments/cassScoreSheetPdf';
import { examAnalyticsPdf } from '../src/ui/gradingDocuments/examAnalyticsPdf';
import { gradedScriptPdf } from '../src/ui/gradingDocuments/gradedScriptPdf';
import { scoreSheetPdf } from '../src/ui/gradingDocuments/questionSetScoreSheet';
import { sheetFixture } from '../src/ui/gradingDocuments/sheetFixture';
import { buildCardDocument } from '../src/ui/idCards/cardDrawing';
import { DEFAULT_CARD_SETTINGS } from '../src/ui/idCards/cardSettings';
import type { PreparedCard } from '../src/ui/idCards/cardTypes';
import { ledgerPdf } from '../src/ui/ledger';
import { loadTextFaces } from '../src/ui/pdf';
import { readPdfText } from './support/pdfText';

const FIRST = 'Adéọlá';
const LAST = 'Ọ̀ṣọ́';
const NAME = `${FIRST} ${LAST}`;
const SCHOOL = 'Chukwuemeka Nwáńkwọ́ College';
const MONEY = '₦5,000.00';
const student = { firstName: FIRST, lastName: LAST, studentId: 'JSS/1' };

const CASES: [string, () => Promise<Blob>][] = [
  [
    'report card',
    async () =>
      terminalCardPdf(
        cardViewOf({
          report: {
            student,
            term: { id: 't1', name: 'First Term' },
            remarks: { behavioralNote: `Fees paid: ${MONEY}` },
          },
          school: { name: SCHOOL },
          rules: normaliseCassScoreRules(undefined),
          scale: resolveGradeSystem(undefined),
          sessionTerms: [],
        }),
        await loadTextFaces(),
        { today: new Date(2026, 0, 5) },
      ),
  ],
  [
    'ID cards',
    () =>
      buildCardDocument({
        cards: [{ id: 'a', ...student, classLabel: MONEY, cardText: null } as PreparedCard],
        school: { id: 's', name: SCHOOL },
        assets: {},
        settings: DEFAULT_CARD_SETTINGS,
        layout: 'card',
      }),
  ],
  [
    'weekly report',
    () =>
      weeklyReportPdf(
        [
          readReport({
            id: 'r1',
            weekStart: '2026-10-05',
            weekEnd: '2026-10-09',
            student,
            teacherComments: `<p>Owes ${MONEY}</p>`,
          }),
        ],
        { name: SCHOOL },
        () => 'JSS 1 A',
      ),
  ],
  ...(['calendar', 'calendar table'] as const).map((kind): [string, () => Promise<Blob>] => [
    kind,
    () =>
      (kind === 'calendar' ? calendarPdf : tablePdf)({
        schoolName: SCHOOL,
        period: { from: '2026-01-01', to: '2026-01-31', label: 'January 2026' },
        events: [
          { id: 'e1', title: `${NAME} ${MONEY}`, startDate: '2026-01-12', endDate: '2026-01-12' },
        ],
        termName: () => '',
        madeAt: new Date(2026, 0, 5),
      }),
  ]),
  [
    'ledger copy',
    () =>
      ledgerPdf(
        [
          {
            id: 'e1',
            seq: 1,
            at: '2026-01-05T09:00:00.000Z',
            action: 'FEE_PAID',
            actionLabel: `Fee paid: ${MONEY}`,
            studentName: NAME,
            actor: { model: 'Staff', name: NAME },
            changes: [],
          },
        ],
        { title: 'History', schoolName: SCHOOL },
      ),
  ],
  [
    'question set score sheet',
    () =>
      scoreSheetPdf(
        { subject: MONEY, paper: 'one' },
        [{ studentNumber: 'js1/1', name: NAME, attempts: 1, percentage: 50, totalPoints: 10 }],
        // The sheet names no school: the class carries the second name.
        SCHOOL,
      ),
  ],
  [
    'CASS score sheet',
    () => {
      const sheet = sheetFixture(1, { school: SCHOOL, teacher: MONEY });
      sheet.rows[0].name = NAME;
      return cassScoreSheetPdf(sheet, new Date(2026, 0, 5));
    },
  ],
  [
    'answer script',
    () =>
      gradedScriptPdf(
        {
          grade: { percentage: 50, student, submittedAnswers: [{ id: 'q1', answer: MONEY }] },
          sections: [
            {
              name: 'Objectives',
              questions: [{ id: 'q1', questionType: 'SHORT_ANSWER', question: 'Fee?', points: 2 }],
            },
          ],
          totalPoints: 2,
          schoolName: SCHOOL,
          reportTitle: 'Quiz Performance Report',
          subject: 'Maths',
          className: 'JSS 1',
        },
        { now: () => new Date(2026, 0, 5) },
      ),
  ],
  [
    'exam analytics',
    () =>
      examAnalyticsPdf({
        schoolName: SCHOOL,
        title: 'Exam Analytics',
        subtitle: MONEY,
        stats: [],
        highlights: [{ label: 'Best', name: NAME, score: null, tone: 'green' }],
        sections: [],
      }),
  ],
  [
    'analytics',
    () =>
      analyticsPdf({
        schoolName: SCHOOL,
        filterLabel: NAME,
        headline: [{ label: 'Collected', value: MONEY }],
        sections: [],
      }),
  ],
  [
    'continuity incident',
    () =>
      continuityIncidentPdf(
        normaliseIncident({
          id: 'i1',
          kinds: ['POWER'],
          title: NAME,
          status: 'ACTIVE',
          startedAt: '2026-01-05T09:00:00.000Z',
          summary: `Generator fuel ${MONEY}`,
        }),
        { schoolName: SCHOOL, names: { classes: [], staff: [] } },
      ),
  ],
];

const readText = async (blob: Blob) =>
  (await readPdfText(blob)).pages
    .flatMap((p) => p.text)
    .join(' ')
    .normalize('NFC');

describe('names and money in every PDF', () => {
  it.each(CASES)('the %s prints them as written', async (_kind, make) => {
    const text = await readText(await make());
    for (const written of [NAME, SCHOOL, MONEY]) expect(text).toContain(written.normalize('NFC'));
  });

  it('the same name written with separate marks (NFD) reads back as the same text', async () => {
    const text = await readText(
      await ledgerPdf([], { title: 'History', schoolName: NAME.normalize('NFD') }),
    );
    expect(text).toContain(NAME.normalize('NFC'));
  });
});
