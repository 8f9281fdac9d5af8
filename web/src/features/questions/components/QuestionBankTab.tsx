// The question bank: other sets stored on this computer, whole sections or chosen questions
// copied into the set being written. A teacher sees only their own sets, the administrator
// every set of the school.
import { ArrowLeft, Search } from 'lucide-react';
import { useState, type UIEvent } from 'react';
import { Spinner } from '@/ui/components/Spinner';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { KitButton, KitInput } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { useClassNames } from '@/ui/naming/useClassNames';
import {
  QUESTION_STATUS_BADGES,
  type Question,
  type QuestionSet,
  type QuestionStatus,
  type Section,
} from '@tvh/common/questionSets/questionSetTypes';
import { classLabelOf, subjectLabel } from '@tvh/common/questionSets/questionSetLabels';
import { cloneQuestions, cloneSection } from '@tvh/common/questionSets/questionSetIds';
import { withoutTags } from '@tvh/common/questionSets/questionRules';
import { counted } from '@tvh/common/naming/counted';
import styles from './importPanels.module.css';

const STATUS_FILTERS: ReadonlyArray<[QuestionStatus | '', string]> = [
  ['', 'All'],
  ['APPROVED', 'Approved'],
  ['SUBMITTED', 'Submitted'],
  ['PENDING', 'Pending'],
  ['DISAPPROVED', 'Disapproved'],
  ['DRAFT', 'Draft'],
];
const PAGE_SIZE = 30;
const NEAR_END_PX = 120;

const statusLabel = (status: unknown) =>
  QUESTION_STATUS_BADGES[status as QuestionStatus]?.label ?? String(status ?? '');

const sectionsOf = (set: QuestionSet): Section[] =>
  Array.isArray(set.sections) ? set.sections : [];

function rowLine(set: QuestionSet): string {
  const sections = sectionsOf(set);
  const count = set.totalQuestions ?? sections.reduce((n, s) => n + (s.questions?.length ?? 0), 0);
  const parts = [
    set.paper ? titleCase(set.paper) : '',
    counted(count, 'question'),
    counted(sections.length, 'section'),
    set.exam?.name ? titleCase(set.exam.name) : '',
  ];
  return parts.filter(Boolean).join(' · ');
}

export const copyButtonLabel = (n: number) =>
  n === 0 ? 'Copy Questions' : `Copy ${counted(n, 'Question')}`;

export function QuestionBankTab({
  teacherId,
  schoolId,
  currentSectionId,
  onCopyQuestions,
  onCopySections,
}: {
  /** Set on a teacher's page: the bank holds only their sets. */
  teacherId: string | null;
  schoolId: string | null;
  currentSectionId: string;
  onCopyQuestions: (questions: Question[]) => void;
  onCopySections: (sections: Section[]) => void;
}) {
  const own = !!teacherId;
  const { classNames } = useClassNames();
  const [status, setStatus] = useState<QuestionStatus | ''>('');
  const [search, setSearch] = useState('');
  const [open, setOpen] = useState<QuestionSet | null>(null);
  const [ticked, setTicked] = useState<Set<string>>(new Set());
  const list = useLoadFromDB<QuestionSet>({
    store: 'questions_with_details',
    ftsStore: 'questions',
    filters: { ...(teacherId ? { teacherId } : {}), ...(status ? { status } : {}) },
    search,
    pageSize: PAGE_SIZE,
    orderBy: 'created_at DESC',
    enabled: !!teacherId || !!schoolId,
  });

  const nearEnd = (e: UIEvent<HTMLElement>) => {
    const el = e.currentTarget;
    if (el.scrollHeight - el.scrollTop - el.clientHeight <= NEAR_END_PX && list.hasMore)
      void list.loadMore();
  };

  if (open) {
    const sections = sectionsOf(open);
    const chosen = sections.flatMap((s) => s.questions ?? []).filter((q) => ticked.has(q.id));
    const className = classLabelOf(open, classNames) || 'No class set';
    return (
      <div className={styles.bank}>
        <div className={styles.detailHead}>
          <KitButton
            kind="ghost"
            onClick={() => {
              setOpen(null);
              setTicked(new Set());
            }}
          >
            <ArrowLeft size={14} aria-hidden="true" />{' '}
            {own ? 'Back to my questions' : 'Back to school questions'}
          </KitButton>
          <h3 className={styles.detailTitle}>
            {`${subjectLabel(open.subject?.name) || 'Untitled'} — ${open.paper ? titleCase(open.paper) : ''}`}
          </h3>
          <p className={styles.rowLine}>
            Set for: {className}
            {open.exam?.name ? ` · ${titleCase(open.exam.name)}` : ''}
          </p>
        </div>
        <div className={styles.rows}>
          {sections.map((s) => (
            <section
              key={s.id}
              className={styles.reviewSection}
              aria-label={s.name || 'Untitled section'}
            >
              <div className={styles.sectionHead}>
                <h4 className={styles.sectionTitle}>
                  {s.name ? titleCase(s.name) : 'Untitled section'}{' '}
                  <span className={styles.type}>
                    ({titleCase(String(s.type).replace('_', ' '))})
                  </span>
                </h4>
                <KitButton kind="ghost" onClick={() => onCopySections([cloneSection(s)])}>
                  Copy as new section
                </KitButton>
              </div>
              <ul className={styles.checks}>
                {(s.questions ?? []).map((q, i) => (
                  <li key={q.id}>
                    <label className={styles.check}>
                      <input
                        type="checkbox"
                        checked={ticked.has(q.id)}
                        onChange={(e) =>
                          setTicked((cur) => {
                            const next = new Set(cur);
                            if (e.target.checked) next.add(q.id);
                            else next.delete(q.id);
                            return next;
                          })
                        }
                      />
                      {`Q${i + 1}. ${withoutTags(q.question).slice(0, 140)}`}
                    </label>
                  </li>
                ))}
              </ul>
            </section>
          ))}
        </div>
        <div className={styles.footer}>
          <p className={styles.footerNote}>
            Selected questions are copied into the section you opened Import from.
          </p>
          <KitButton
            disabled={chosen.length === 0}
            onClick={() => {
              onCopyQuestions(cloneQuestions(chosen, currentSectionId));
              setTicked(new Set());
            }}
          >
            {copyButtonLabel(chosen.length)}
          </KitButton>
        </div>
      </div>
    );
  }

  return (
    <div className={styles.bank}>
      <KitInput
        aria-label="Search"
        placeholder={own ? 'Search your questions...' : "Search the school's questions..."}
        value={search}
        onChange={(e) => setSearch(e.target.value)}
      />
      <div className={styles.pills} role="group" aria-label="Status">
        {STATUS_FILTERS.map(([key, label]) => (
          <button
            key={key || 'all'}
            type="button"
            aria-pressed={status === key}
            className={status === key ? styles.pillOn : styles.pill}
            onClick={() => setStatus(key)}
          >
            {label}
          </button>
        ))}
      </div>
      {list.loading && !list.items.length ? (
        <Spinner />
      ) : !list.items.length ? (
        <p className={styles.count}>
          <Search size={14} aria-hidden="true" /> No questions found.
        </p>
      ) : (
        <>
          <ul className={styles.rows} onScroll={nearEnd} aria-label="Question sets">
            {list.items.map((set) => (
              <li key={set.id}>
                <button type="button" className={styles.row} onClick={() => setOpen(set)}>
                  <span className={styles.rowTitle}>
                    {subjectLabel(set.subject?.name) || 'Untitled'} ·{' '}
                    {classLabelOf(set, classNames) || 'No class set'} · {statusLabel(set.status)}
                  </span>
                  <span className={styles.rowLine}>{rowLine(set)}</span>
                </button>
              </li>
            ))}
          </ul>
          <p className={styles.count}>{`Showing ${list.items.length} of ${list.total}`}</p>
          {list.hasMore ? (
            <KitButton
              kind="ghost"
              busy={list.loading}
              onClick={() => void list.loadMore()}
              busyLabel="Loading..."
            >
              Load more
            </KitButton>
          ) : null}
        </>
      )}
    </div>
  );
}
