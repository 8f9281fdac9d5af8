// One student's results on a paper, as the performance panel sums them up. The letters use
// fixed bands, not the school's grading scale, so the panel reads the same in every school.
import type { AnalyticsDocument } from '../gradingDocuments';

export interface PerformanceResult {
  id: string;
  subject?: { id?: string | null; name?: string | null } | null;
  paper?: string | null;
  totalQuestions?: number | null;
  totalPoints?: number | null;
  percentage?: number | null;
  reviewStatus?: string | null;
}

/** 100 × Σ(percentage / 100 × points) / Σ points, rounded; 0 when there are no points. */
export function overallScore(results: readonly PerformanceResult[]): number {
  let earned = 0;
  let points = 0;
  for (const r of results) {
    const total = Number(r.totalPoints ?? 0);
    if (!Number.isFinite(total) || total <= 0) continue;
    earned += (Number(r.percentage ?? 0) / 100) * total;
    points += total;
  }
  return points > 0 ? Math.round((100 * earned) / points) : 0;
}

const BANDS: ReadonlyArray<[number, string]> = [
  [70, 'A'],
  [60, 'B'],
  [50, 'C'],
  [45, 'D'],
];

export function performanceLetter(score: number): string {
  return BANDS.find(([min]) => score >= min)?.[1] ?? 'F';
}

/** "Ada_Obi_performance.pdf"; "student_performance.pdf" without a name. */
export function performanceFileName(studentName: string | null | undefined): string {
  const name = (studentName ?? '').trim();
  return `${name ? name.replace(/\s+/g, '_') : 'student'}_performance.pdf`;
}

const shown = (v: unknown) => (v === null || v === undefined || v === '' ? '—' : String(v));

/** A result's row of the panel's table and of its document. */
export function performanceRow(r: PerformanceResult) {
  const pct = r.percentage === null || r.percentage === undefined ? null : Number(r.percentage);
  return {
    subject: r.subject?.name || 'Unknown',
    paper: shown(r.paper),
    questions: shown(r.totalQuestions),
    points: shown(r.totalPoints),
    score: pct === null ? '—' : `${Math.round(pct)}%`,
    grade: pct === null ? '—' : performanceLetter(Math.round(pct)),
    pending: r.reviewStatus === 'PENDING',
  };
}

export function performanceDocument({
  school,
  studentName,
  paperLabel,
  results,
}: {
  school: { name?: string | null; logo?: string | null; address?: string | null };
  studentName: string;
  paperLabel: string;
  results: readonly PerformanceResult[];
}): AnalyticsDocument {
  const score = overallScore(results);
  return {
    schoolName: school.name ?? '',
    schoolLogo: school.logo ?? null,
    schoolAddress: school.address ?? null,
    title: 'Student Performance',
    subtitle: [studentName, paperLabel].filter(Boolean).join(' — '),
    stats: [
      { label: 'Overall Score', value: `${score}%` },
      { label: 'Grade', value: performanceLetter(score) },
    ],
    highlights: [],
    sections: [
      {
        heading: 'Results',
        columns: [
          { key: 'subject', label: 'Subject', flex: 1.5 },
          { key: 'paper', label: 'Paper' },
          { key: 'questions', label: 'Questions' },
          { key: 'points', label: 'Points' },
          { key: 'score', label: 'Score' },
          { key: 'grade', label: 'Grade' },
        ],
        rows: results.map(performanceRow),
        badgeKeys: 'grade',
        tone: (row) =>
          ['A', 'B'].includes(String(row.grade)) ? 'green' : row.grade === 'F' ? 'red' : 'amber',
      },
    ],
  };
}
