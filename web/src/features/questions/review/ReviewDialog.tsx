// The full-screen review of one question set: its whole content, then the decision with a
// reason for a disapproval.
import { counted } from '@tvh/common/naming/counted';
import { useState } from 'react';
import { PaperChecksPanel } from '@/ui/assessmentChecks';
import { DialogFrame } from '@/ui/dialog/DialogFrame';
import { KitBadge, KitButton, KitField, KitTextArea } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { titleCase } from '@tvh/common/naming/textCase';
import { RUBRIC_LEVELS, type QuestionSet } from '@tvh/common/questionSets/questionSetTypes';
import { RenderHTML } from '@/ui/richtext';
import { DIFFICULTY_LABELS, PAPER_STATUS, questionsOf } from './paperReview';
import styles from './PaperReview.module.css';

export interface ReviewDecision {
  questionId: string;
  status: 'APPROVED' | 'DISAPPROVED';
  comment: string | null;
}

export function ReviewDialog({
  set,
  classNames,
  submitting,
  online,
  onClose,
  onSubmit,
  onCheckPaper,
}: {
  set: QuestionSet;
  classNames: readonly string[];
  submitting: boolean;
  online: boolean;
  onClose: () => void;
  onSubmit: (decision: ReviewDecision) => void;
  /** Opens the paper report; absent offline and when the checks are not open to this person,
   * who then sees no checks at all (the server would refuse them). */
  onCheckPaper?: () => void;
}) {
  const [tab, setTab] = useState<'content' | 'review'>('content');
  const [choice, setChoice] = useState<'APPROVED' | 'DISAPPROVED'>(
    set.status === 'APPROVED' ? 'APPROVED' : 'DISAPPROVED',
  );
  const [reason, setReason] = useState('');
  const [folded, setFolded] = useState<ReadonlySet<string>>(new Set());
  const count = questionsOf(set).length;
  const className = classNameOf(set.classNum ?? set.class, classNames);
  const status = PAPER_STATUS[String(set.status)];
  const blocked = submitting || !online || (choice === 'DISAPPROVED' && !reason.trim());
  return (
    <DialogFrame
      label="Review question set"
      title={`${titleCase(set.subject?.name ?? '') || 'Question'} · Class ${className}`}
      onClose={onClose}
      keepOpen={submitting}
      size="large"
      footer={
        <>
          <KitButton kind="ghost" onClick={onClose}>
            Cancel
          </KitButton>
          {tab === 'content' ? (
            <KitButton onClick={() => setTab('review')}>Continue to Review →</KitButton>
          ) : (
            <KitButton
              disabled={blocked}
              title={online ? undefined : 'Requires internet'}
              onClick={() =>
                onSubmit({
                  questionId: set.id,
                  status: choice,
                  comment: reason.trim() || null,
                })
              }
            >
              {submitting ? 'Submitting…' : online ? 'Submit Review' : 'Requires internet'}
            </KitButton>
          )}
        </>
      }
    >
      <div className={styles.row}>
        {set.paper ? <KitBadge>{titleCase(set.paper)}</KitBadge> : null}
        <KitBadge>{count} Q</KitBadge>
        <KitBadge>{set.totalPoints ?? '?'} pts</KitBadge>
        {set.teacher ? (
          <KitBadge>
            by {set.teacher.firstName} {set.teacher.lastName}
          </KitBadge>
        ) : null}
        {onCheckPaper ? (
          <button type="button" className={styles.chipButton} onClick={onCheckPaper}>
            Check paper
          </button>
        ) : null}
      </div>
      <div className={styles.pills} role="tablist">
        <button
          type="button"
          role="tab"
          className={styles.pill}
          aria-pressed={tab === 'content'}
          aria-selected={tab === 'content'}
          onClick={() => setTab('content')}
        >
          ✎ Content ({count} questions)
        </button>
        <button
          type="button"
          role="tab"
          className={styles.pill}
          aria-pressed={tab === 'review'}
          aria-selected={tab === 'review'}
          onClick={() => setTab('review')}
        >
          ◎ Review &amp; Decision
        </button>
      </div>
      {tab === 'content' ? (
        <div>
          {set.instructions ? (
            <div>
              <p className={styles.title}>Instructions</p>
              <RenderHTML text={set.instructions} />
            </div>
          ) : null}
          {!(set.sections ?? []).length ? <p>No sections in this question set</p> : null}
          {(set.sections ?? []).map((section) => {
            const open = !folded.has(section.id);
            return (
              <div key={section.id} className={styles.section}>
                <button
                  type="button"
                  className={styles.sectionHead}
                  aria-expanded={open}
                  onClick={() =>
                    setFolded((f) => {
                      const next = new Set(f);
                      if (next.has(section.id)) next.delete(section.id);
                      else next.add(section.id);
                      return next;
                    })
                  }
                >
                  {section.name} <KitBadge>{String(section.type || 'ANY').toUpperCase()}</KitBadge>
                  <span className={styles.meta}>
                    {counted(section.questions?.length ?? 0, 'question')}
                  </span>
                </button>
                {open
                  ? (section.questions ?? []).map((q, i) => {
                      const points = Number(q.points) || 1;
                      const choices =
                        q.questionType === 'TRUE_FALSE' ? ['True', 'False'] : (q.options ?? []);
                      const levels = RUBRIC_LEVELS.filter((l) => q.rubric?.[l]?.criteria);
                      return (
                        <div key={q.id} className={styles.card}>
                          <div className={styles.row}>
                            <strong>{i + 1}.</strong>
                            {q.difficulty ? (
                              <KitBadge>{DIFFICULTY_LABELS[q.difficulty] ?? q.difficulty}</KitBadge>
                            ) : null}
                            <span className={styles.meta}>{counted(points, 'pt')}</span>
                            {q.topic ? <span className={styles.meta}>{q.topic}</span> : null}
                          </div>
                          {q.image ? <img src={q.image} alt="Question" /> : null}
                          <RenderHTML text={q.question} />
                          {q.questionType === 'MCQ' || q.questionType === 'TRUE_FALSE' ? (
                            <ol className={styles.options} type="A">
                              {choices.map((o) => {
                                const right =
                                  String(o).toLowerCase() === String(q.answer).toLowerCase();
                                return (
                                  <li key={o} className={right ? styles.right : ''}>
                                    <RenderHTML text={o} /> {right ? '✓' : ''}
                                  </li>
                                );
                              })}
                            </ol>
                          ) : (
                            <div>
                              <p className={styles.meta}>
                                {q.questionType === 'ESSAY' ? 'Essay response' : 'Short answer'}
                              </p>
                              {q.answer ? <RenderHTML text={q.answer} /> : null}
                            </div>
                          )}
                          {q.explanation ? (
                            <div>
                              <p className={styles.meta}>Explanation</p>
                              <RenderHTML text={q.explanation} />
                            </div>
                          ) : null}
                          {levels.length ? (
                            <div>
                              <p className={styles.meta}>Rubric</p>
                              {levels.map((l) => (
                                <p key={l}>
                                  {titleCase(l)} {q.rubric?.[l]?.points ?? '—'} pts:{' '}
                                  {q.rubric?.[l]?.criteria}
                                </p>
                              ))}
                            </div>
                          ) : null}
                        </div>
                      );
                    })
                  : null}
              </div>
            );
          })}
        </div>
      ) : (
        <div>
          {(set.comments ?? []).length ? (
            <div>
              <p className={styles.title}>Previous feedback</p>
              {(set.comments ?? []).map((c, i) => (
                <p key={i} className={styles.meta}>
                  {c.comment} · {formatDate(c.date)}
                </p>
              ))}
            </div>
          ) : null}
          <p className={styles.title}>
            Current status{' '}
            <KitBadge tone={status?.tone ?? 'muted'}>
              {status?.label ?? String(set.status)}
            </KitBadge>
          </p>
          {onCheckPaper ? <PaperChecksPanel paperId={set.id} /> : null}
          <p className={styles.title}>Your decision *</p>
          <div className={styles.pills}>
            <button
              type="button"
              className={styles.pill}
              aria-pressed={choice === 'APPROVED'}
              onClick={() => setChoice('APPROVED')}
            >
              ✓ Approve
            </button>
            <button
              type="button"
              className={styles.pill}
              aria-pressed={choice === 'DISAPPROVED'}
              onClick={() => setChoice('DISAPPROVED')}
            >
              ✕ Disapprove
            </button>
          </div>
          {choice === 'DISAPPROVED' ? (
            <KitField label="Reason for disapproval *">
              <KitTextArea
                placeholder="Describe what needs to be corrected or improved…"
                value={reason}
                onChange={(e) => setReason(e.target.value)}
              />
            </KitField>
          ) : (
            <p className={styles.meta}>
              ✓ This question set will be marked as approved and made available for the assessment.
            </p>
          )}
        </div>
      )}
    </DialogFrame>
  );
}
