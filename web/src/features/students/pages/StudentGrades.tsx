// One student's grade records: filters, sorting by column, figures and a CSV copy.
import { useMemo, useState } from 'react';
import { useParams } from 'react-router-dom';
import { downloadCsv } from '@/ui/csv/downloadCsv';
import { toCsv } from '@/ui/csv/toCsv';
import { formatDate } from '@tvh/common/dates/formatDate';
import { GradeBadge, GradeScaleContext } from '@/ui/grades';
import { distinctGradeLetters } from '@tvh/common/grades/gradeScale';
import {
  KitButton,
  KitField,
  KitInput,
  KitPage,
  KitRow,
  KitSelect,
  KitTable,
  type KitColumn,
} from '@/ui/kit';
import {
  distinctSorted,
  REVIEW_OPTIONS,
  sessionOptions,
  termOptions,
} from '../grades/gradeFilterOptions';
import {
  anyFilter,
  DEFAULT_SORT,
  filterGradeRows,
  GRADE_CSV_COLUMNS,
  GRADE_CSV_FILE,
  gradeCsvRecord,
  gradeFigures,
  nextSort,
  NO_FILTERS,
  REVIEW_LABELS,
  sortGradeRows,
  type GradeFilters,
  type GradeSort,
  type GradeTableRow,
  type SortKey,
} from '../grades/gradeTableRows';
import { useStudentGrades } from '../hooks/useStudentGrades';
import styles from './StudentGrades.module.css';

const PAGE = 100;

const shown = (v: number | null | undefined, suffix = '') =>
  v === null || v === undefined ? '—' : `${v}${suffix}`;

function SortHead({
  label,
  column,
  sort,
  onSort,
}: {
  label: string;
  column: SortKey;
  sort: GradeSort;
  onSort: (key: SortKey) => void;
}) {
  const active = sort.key === column;
  return (
    <button
      type="button"
      className={active ? `${styles.sort} ${styles.sorted}` : styles.sort}
      aria-sort={active ? (sort.descending ? 'descending' : 'ascending') : undefined}
      onClick={() => onSort(column)}
    >
      {label}
      <span aria-hidden className={styles.arrow}>
        {active ? (sort.descending ? '▼' : '▲') : ''}
      </span>
    </button>
  );
}

function ScoreCell({ row }: { row: GradeTableRow }) {
  return (
    <div className={styles.stack}>
      <span>{shown(row.score)}</span>
      {row.outOf !== null ? <span className={styles.note}>out of {row.outOf}</span> : null}
    </div>
  );
}

function AssessmentCell({ row }: { row: GradeTableRow }) {
  return (
    <div className={styles.stack}>
      <span>{row.assessment}</span>
      {row.weight !== null ? <span className={styles.note}>{row.weight}% of term</span> : null}
      {row.paper ? <span className={styles.note}>{row.paper}</span> : null}
    </div>
  );
}

function ReviewCell({ row }: { row: GradeTableRow }) {
  return (
    <div className={styles.stack}>
      <span className={`${styles.review} ${styles[row.review]}`}>{REVIEW_LABELS[row.review]}</span>
      {row.aiUsed ? <span className={styles.note}>AI marked</span> : null}
      {row.regradedAt !== null ? (
        <span className={styles.note}>Regraded {formatDate(row.regradedAt)}</span>
      ) : null}
    </div>
  );
}

/** The CSV button's hint while the terms, components or grade scale of the rows are read. */
export const READING_GRADE_DETAILS = 'Reading the terms and grade scale of these grades…';

export function StudentGrades() {
  const studentId = useParams().id ?? '';
  const { rows, scale, terms, sessions, loading, complete } = useStudentGrades(studentId);
  const [filters, setFilters] = useState<GradeFilters>(NO_FILTERS);
  const [sort, setSort] = useState<GradeSort>(DEFAULT_SORT);
  const [limit, setLimit] = useState(PAGE);

  const change = (patch: Partial<GradeFilters>) => {
    setFilters((f) => ({ ...f, ...patch }));
    setLimit(PAGE);
  };
  const visible = useMemo(
    () => sortGradeRows(filterGradeRows(rows, filters), sort),
    [rows, filters, sort],
  );
  const figures = gradeFigures(visible);
  const filtered = anyFilter(filters);
  const head = (label: string, column: SortKey) => (
    <SortHead
      label={label}
      column={column}
      sort={sort}
      onSort={(k) => setSort(nextSort(sort, k))}
    />
  );
  const columns: KitColumn<GradeTableRow>[] = [
    { head: head('Date', 'date'), cell: (r) => formatDate(r.when) || '—' },
    { head: head('Subject', 'subject'), cell: (r) => r.subject },
    { head: head('Assessment', 'assessment'), cell: (r) => <AssessmentCell row={r} /> },
    {
      head: head('Session / Term', 'sessionTerm'),
      cell: (r) => (
        <div className={styles.stack}>
          <span>{r.sessionYear || '—'}</span>
          {r.termName ? <span className={styles.note}>{r.termName}</span> : null}
        </div>
      ),
    },
    { head: head('Score', 'score'), cell: (r) => <ScoreCell row={r} /> },
    { head: head('%', 'percentage'), cell: (r) => shown(r.percentage, '%') },
    { head: head('Grade', 'grade'), cell: (r) => <GradeBadge letter={r.grade} /> },
    { head: head('Questions', 'questions'), cell: (r) => shown(r.questions) },
    { head: head('Attempts', 'attempts'), cell: (r) => shown(r.attempts) },
    { head: head('Review', 'review'), cell: (r) => <ReviewCell row={r} /> },
    {
      head: head('Comment', 'comment'),
      cell: (r) => <span className={styles.comment}>{r.comment || '—'}</span>,
    },
  ];

  const saveCsv = () =>
    void downloadCsv(toCsv(GRADE_CSV_COLUMNS, visible.map(gradeCsvRecord)), GRADE_CSV_FILE);

  return (
    <GradeScaleContext.Provider value={scale}>
      <KitPage
        title="Grades"
        actions={
          <KitButton
            kind="ghost"
            onClick={saveCsv}
            disabled={visible.length === 0 || !complete}
            title={visible.length > 0 && !complete ? READING_GRADE_DETAILS : undefined}
          >
            CSV
          </KitButton>
        }
      >
        <div className={styles.filters}>
          <KitRow>
            <KitField label="Search">
              <KitInput
                type="search"
                placeholder="Subject, assessment or comment"
                value={filters.search}
                onChange={(e) => change({ search: e.target.value })}
              />
            </KitField>
            <KitField label="Session">
              <KitSelect
                placeholder="All sessions"
                options={sessionOptions(sessions)}
                value={filters.session}
                onChange={(e) => change({ session: e.target.value, term: '' })}
              />
            </KitField>
            <KitField label="Term">
              {filters.session ? (
                <KitSelect
                  placeholder="All terms"
                  options={termOptions(filters.session, sessions, terms)}
                  value={filters.term}
                  onChange={(e) => change({ term: e.target.value })}
                />
              ) : (
                <KitSelect placeholder="Choose a session first" options={[]} value="" disabled />
              )}
            </KitField>
            <KitField label="Subject">
              <KitSelect
                placeholder="All subjects"
                options={distinctSorted(rows.map((r) => r.subject)).map((s) => [s, s] as const)}
                value={filters.subject}
                onChange={(e) => change({ subject: e.target.value })}
              />
            </KitField>
            <KitField label="Assessment">
              <KitSelect
                placeholder="All assessments"
                options={distinctSorted(rows.map((r) => r.assessment)).map((s) => [s, s] as const)}
                value={filters.assessment}
                onChange={(e) => change({ assessment: e.target.value })}
              />
            </KitField>
            <KitField label="Review">
              <KitSelect
                placeholder="Any status"
                options={REVIEW_OPTIONS}
                value={filters.review}
                onChange={(e) => change({ review: e.target.value })}
              />
            </KitField>
            <KitField label="Grade">
              <KitSelect
                placeholder="Any grade"
                options={distinctGradeLetters(scale).map((l) => [l, l] as const)}
                value={filters.grade}
                onChange={(e) => change({ grade: e.target.value })}
              />
            </KitField>
            <KitField label="From">
              <KitInput
                type="date"
                value={filters.from}
                onChange={(e) => change({ from: e.target.value })}
              />
            </KitField>
            <KitField label="To">
              <KitInput
                type="date"
                value={filters.to}
                onChange={(e) => change({ to: e.target.value })}
              />
            </KitField>
          </KitRow>
          {filtered ? (
            <div className={styles.clear}>
              <KitButton kind="ghost" onClick={() => change(NO_FILTERS)}>
                Clear filters
              </KitButton>
            </div>
          ) : null}
        </div>
        <dl className={styles.figures}>
          <div className={styles.figure}>
            <dt>{filtered ? `Grades shown of ${rows.length}` : 'Grades'}</dt>
            <dd>{visible.length}</dd>
          </div>
          <div className={styles.figure}>
            <dt>Average</dt>
            <dd>{shown(figures.average, '%')}</dd>
          </div>
          <div className={styles.figure}>
            <dt>Highest</dt>
            <dd>{shown(figures.highest, '%')}</dd>
          </div>
          <div className={styles.figure}>
            <dt>Lowest</dt>
            <dd>{shown(figures.lowest, '%')}</dd>
          </div>
        </dl>
        <KitTable
          columns={columns}
          rows={visible.slice(0, limit)}
          state={{ loading }}
          empty={
            rows.length === 0
              ? 'No grades have been recorded for this student yet.'
              : 'No grades match these filters.'
          }
        />
        {visible.length > limit ? (
          <div className={styles.more}>
            <KitButton kind="ghost" onClick={() => setLimit((n) => n + PAGE)}>
              Show more ({visible.length - limit} left)
            </KitButton>
          </div>
        ) : null}
      </KitPage>
    </GradeScaleContext.Provider>
  );
}
