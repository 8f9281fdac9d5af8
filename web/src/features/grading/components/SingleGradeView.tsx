// One student's marked script: the figures, the actions the lock leaves open, the history of
// changes and every question with the student's answer and mark.
import { ChevronLeft, ChevronRight, RefreshCw, Sparkles } from 'lucide-react';
import { GradingDocumentButton } from '@/ui/gradingDocuments';
import { KitBadge, KitButton } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { displayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import type { QuestionSet } from '@tvh/common/questionSets/questionSetTypes';
import { RenderHTML } from '@/ui/richtext';
import {
  canRequestModification,
  deletionPending,
  historyLine,
  isLockedFor,
  modificationPending,
  scoreOf,
} from '../model/gradeRules';
import type { GradeRecord } from '../model/gradeTypes';
import { markedScriptFileName } from '../model/markedScript';
import { markTone } from '../model/questionLabels';
import styles from './GradeReview.module.css';

export interface SingleGradeActions {
  regrade: (grade: GradeRecord) => void;
  edit: (grade: GradeRecord) => void;
  requestModification: (grade: GradeRecord) => void;
  remove: (grade: GradeRecord) => void;
}

const isChoice = (kind: unknown) => kind === 'MCQ' || kind === 'TRUE_FALSE';

function Figure({ label, value }: { label: string; value: string }) {
  return (
    <div className={styles.figure}>
      <p className={styles.figureLabel}>{label}</p>
      <p className={styles.figureValue}>{value}</p>
    </div>
  );
}

export function SingleGradeView({
  grade,
  index,
  count,
  onMove,
  set,
  admin,
  regrading,
  actions,
  scriptDocument,
}: {
  grade: GradeRecord | null;
  index: number;
  count: number;
  onMove: (step: -1 | 1) => void;
  set: QuestionSet;
  admin: boolean;
  regrading: boolean;
  actions: SingleGradeActions;
  /** Renders the student's marked script as a PDF. */
  scriptDocument: (grade: GradeRecord) => Promise<Blob>;
}) {
  if (!grade)
    return (
      <div className={styles.empty}>
        <span className={styles.emptyMark} aria-hidden="true">
          ◎
        </span>
        No grades found
      </div>
    );
  const locked = isLockedFor(grade, admin);
  const { score, max } = scoreOf(grade, set.totalPoints);
  const history = grade.modificationHistory ?? [];
  return (
    <section aria-label="Individual Performance">
      <div className={styles.heading}>
        <h2 className={styles.title}>{displayName(grade.student ?? {})}</h2>
        <div className={styles.toolbar}>
          <KitButton
            kind="ghost"
            disabled={regrading || locked}
            onClick={() => actions.regrade(grade)}
          >
            {grade.aiUsed ? (
              <Sparkles size={16} aria-hidden />
            ) : (
              <RefreshCw size={16} aria-hidden />
            )}{' '}
            Re-grade response
          </KitButton>
          <KitButton kind="ghost" onClick={() => actions.edit(grade)}>
            Edit grade
          </KitButton>
          {canRequestModification(grade, admin) ? (
            <KitButton kind="ghost" onClick={() => actions.requestModification(grade)}>
              Request permission to modify
            </KitButton>
          ) : modificationPending(grade) ? (
            <KitBadge tone="warn">Modification pending</KitBadge>
          ) : null}
          {!admin && deletionPending(grade) ? (
            <KitBadge tone="warn">Deletion pending</KitBadge>
          ) : (
            <KitButton kind="danger" onClick={() => actions.remove(grade)}>
              Delete response
            </KitButton>
          )}
          <GradingDocumentButton
            fileName={markedScriptFileName(set, grade)}
            document={() => scriptDocument(grade)}
          />
          <KitButton
            kind="ghost"
            aria-label="Previous"
            disabled={index <= 0}
            onClick={() => onMove(-1)}
          >
            <ChevronLeft size={16} aria-hidden />
          </KitButton>
          <span>
            {index + 1} / {count}
          </span>
          <KitButton
            kind="ghost"
            aria-label="Next"
            disabled={index >= count - 1}
            onClick={() => onMove(1)}
          >
            <ChevronRight size={16} aria-hidden />
          </KitButton>
        </div>
      </div>
      <div className={styles.figures}>
        <Figure label="Score" value={`${score} / ${max ?? '?'} pts`} />
        <Figure
          label="Percentage"
          value={typeof grade.percentage === 'number' ? `${grade.percentage}%` : '—'}
        />
        <Figure label="Questions" value={String(grade.totalQuestions ?? '—')} />
        <Figure label="Attempts" value={String(grade.attempts ?? 1)} />
        {grade.reviewedAt ? <Figure label="Reviewed" value={formatDate(grade.reviewedAt)} /> : null}
      </div>
      {grade.teacherOverallFeedback ? (
        <div className={styles.section}>
          <h3 className={styles.sectionTitle}>Your feedback</h3>
          <p>{grade.teacherOverallFeedback}</p>
        </div>
      ) : null}
      {history.length ? (
        <div className={styles.section}>
          <h3 className={styles.sectionTitle}>Modification history</h3>
          <ul className={styles.history}>
            {history.map((h, i) => (
              <li key={i}>{historyLine(h)}</li>
            ))}
          </ul>
        </div>
      ) : null}
      {(set.sections ?? []).map((section, s) => (
        <div key={section.id} className={styles.section}>
          <h3 className={styles.sectionTitle}>
            {section.name?.trim() ? titleCase(section.name) : `Section ${s + 1}`}
          </h3>
          {section.instructions ? (
            <div>
              <span className={styles.label}>Instructions:</span>{' '}
              <RenderHTML text={section.instructions} />
            </div>
          ) : null}
          {section.passageImage || section.passage ? (
            <div>
              <span className={styles.label}>Passage:</span>{' '}
              {section.passageImage ? (
                <img src={section.passageImage} alt="Section passage" />
              ) : (
                <RenderHTML text={section.passage ?? ''} />
              )}
            </div>
          ) : null}
          {(section.questions ?? []).map((q, n) => {
            const ai = grade.aiAnswers?.find((a) => a.questionId === q.id);
            const given = grade.submittedAnswers?.find((a) => a.id === q.id);
            const points = Number(q.points) || 0;
            const mark = ai?.teacherAdjustedScore ?? ai?.aiTotalScore ?? given?.score ?? 0;
            const feedback = ai?.aiFeedback ?? given?.feedback;
            return (
              <div key={q.id} className={styles.question}>
                <div className={styles.questionHead}>
                  <span>Question {n + 1}</span>
                  <span className={styles[markTone(mark, points)]}>
                    {mark}/{points} Points
                  </span>
                </div>
                <RenderHTML text={q.question} />
                {isChoice(q.questionType) ? (
                  <ul className={styles.options}>
                    {(q.questionType === 'TRUE_FALSE' ? ['True', 'False'] : q.options).map((o) => (
                      <li
                        key={o}
                        className={
                          o === q.answer
                            ? styles.rightOption
                            : o === given?.answer
                              ? styles.pickedWrong
                              : ''
                        }
                      >
                        <RenderHTML text={o} />
                      </li>
                    ))}
                  </ul>
                ) : (
                  <>
                    <div>
                      <span className={styles.label}>Correct answer</span>{' '}
                      <RenderHTML text={q.answer ?? ''} />
                    </div>
                    <div>
                      <span className={styles.label}>Answer:</span>{' '}
                      <RenderHTML text={given?.answer ?? ''} />
                    </div>
                  </>
                )}
                {feedback ? <p className={styles.meta}>{feedback}</p> : null}
                {q.explanation ? (
                  <div>
                    <span className={styles.label}>Explanation</span>{' '}
                    <RenderHTML text={q.explanation} />
                  </div>
                ) : null}
              </div>
            );
          })}
        </div>
      ))}
    </section>
  );
}
