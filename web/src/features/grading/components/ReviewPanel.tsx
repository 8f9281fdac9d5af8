// Confirming or adjusting the AI's marks of one script, question by question. On a grade the
// lock holds, the marks stay as they are and the panel offers to ask the admin instead.
import { useState } from 'react';
import { DialogFrame } from '@/ui/dialog/DialogFrame';
import { KitButton, KitField, KitInput, KitTextArea } from '@/ui/kit';
import { isBlankRichText } from '@tvh/common/questionSets/questionRules';
import { type QuestionSet } from '@tvh/common/questionSets/questionSetTypes';
import { RenderHTML } from '@/ui/richtext';
import { displayName } from '@tvh/common/naming/personName';
import type { AdjustmentField } from '../hooks/useGradeActions';
import { isLockedFor, modificationPending } from '../model/gradeRules';
import type { AiAnswer, GradeRecord } from '../model/gradeTypes';
import { placedQuestions, questionLabelOf } from '../model/questionLabels';
import styles from './GradeReview.module.css';

export interface ReviewHandlers {
  approveAsIs: (grade: GradeRecord, feedback: string) => Promise<boolean>;
  saveAdjustments: (
    grade: GradeRecord,
    fields: readonly AdjustmentField[],
    feedback: string,
  ) => Promise<boolean>;
  requestModification: (
    grade: GradeRecord,
    reason: string,
    options: { alertOnFailure: boolean },
  ) => Promise<boolean>;
}

const isChoice = (kind: unknown) => kind === 'MCQ' || kind === 'TRUE_FALSE';
const numberText = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? String(v) : '');

function startFields(answers: readonly AiAnswer[]): AdjustmentField[] {
  return answers.map((a) => ({
    questionId: a.questionId,
    score: numberText(a.teacherAdjustedScore) || numberText(a.aiTotalScore) || '0',
    feedback: a.teacherFeedback ?? '',
  }));
}

export function ReviewPanel({
  grade,
  set,
  admin,
  handlers,
  onClose,
}: {
  grade: GradeRecord;
  set: QuestionSet;
  admin: boolean;
  handlers: ReviewHandlers;
  onClose: () => void;
}) {
  const answers = grade.aiAnswers ?? [];
  const placed = placedQuestions(set);
  const locked = isLockedFor(grade, admin);
  const pending = modificationPending(grade);
  const [fields, setFields] = useState(() => startFields(answers));
  const [feedback, setFeedback] = useState(grade.teacherOverallFeedback ?? '');
  const [reason, setReason] = useState('');
  const [busy, setBusy] = useState<'approve' | 'save' | 'request' | null>(null);
  const max = grade.aiMaxPossibleScore ?? set.totalPoints ?? null;
  const name = displayName(grade.student ?? {});

  const run = async (kind: 'approve' | 'save' | 'request', action: () => Promise<boolean>) => {
    setBusy(kind);
    try {
      const done = await action();
      if (done && kind !== 'request') onClose();
    } finally {
      setBusy(null);
    }
  };

  const setField = (i: number, patch: Partial<AdjustmentField>) =>
    setFields((all) => all.map((f, j) => (j === i ? { ...f, ...patch } : f)));

  return (
    <DialogFrame
      label="Review AI Grading"
      title={`Review AI Grading — ${name}`}
      onClose={onClose}
      keepOpen={busy !== null}
      size="large"
      footer={
        <>
          <KitButton kind="ghost" onClick={onClose}>
            Cancel
          </KitButton>
          <KitButton
            kind="ghost"
            busy={busy !== null}
            onClick={() => void run('approve', () => handlers.approveAsIs(grade, feedback))}
          >
            ✓ Approve as-is
          </KitButton>
          {locked ? (
            <KitButton
              busy={busy !== null}
              disabled={pending}
              onClick={() =>
                void run('request', () =>
                  handlers.requestModification(grade, reason, { alertOnFailure: true }),
                )
              }
            >
              {pending
                ? 'Permission requested'
                : busy === 'request'
                  ? 'Requesting…'
                  : 'Request permission to edit'}
            </KitButton>
          ) : (
            <KitButton
              busy={busy !== null}
              onClick={() =>
                void run('save', () => handlers.saveAdjustments(grade, fields, feedback))
              }
            >
              {busy === 'save' ? 'Saving…' : 'Save Adjustments'}
            </KitButton>
          )}
        </>
      }
    >
      <p>
        AI scored this submission {grade.aiTotalScore ?? 0} / {max ?? '?'} pts (
        {grade.percentage ?? 0}%). You can adjust individual question scores below, then approve or
        save.
      </p>
      {grade.aiOverallFeedback ? (
        <p>
          <span className={styles.label}>AI summary</span> {grade.aiOverallFeedback}
        </p>
      ) : null}
      {locked && pending ? (
        <div className={styles.note} role="status">
          <strong>Modification pending</strong>
          <p>Awaiting admin approval to modify this grade again.</p>
        </div>
      ) : locked ? (
        <div className={styles.note} role="status">
          <strong>Modification locked</strong>
          <p>
            This grade has already been modified once. You can still approve it as-is, but saving
            further adjustments needs permission from your admin.
          </p>
          <KitField label="Why do you need to modify this grade again? (optional)">
            <KitTextArea value={reason} onChange={(e) => setReason(e.target.value)} />
          </KitField>
        </div>
      ) : null}
      {answers.map((a, i) => {
        const q = placed.find((p) => p.question.id === a.questionId)?.question;
        const given = grade.submittedAnswers?.find((s) => s.id === a.questionId)?.answer ?? '';
        const label = questionLabelOf(placed, a.questionId);
        return (
          <div key={a.questionId} className={styles.answerRow}>
            <div className={styles.questionHead}>
              <span>{label}</span>
              <span>
                {a.aiTotalScore ?? 0} / {a.aiMaxPossibleScore ?? '?'} pts (AI)
              </span>
            </div>
            {q ? <RenderHTML text={q.question} /> : null}
            {q && isChoice(q.questionType) ? (
              <ul className={styles.options}>
                {(q.questionType === 'TRUE_FALSE' ? ['True', 'False'] : q.options).map((o) => (
                  <li
                    key={o}
                    className={
                      o === q.answer ? styles.rightOption : o === given ? styles.pickedWrong : ''
                    }
                  >
                    <RenderHTML text={o} />
                  </li>
                ))}
              </ul>
            ) : null}
            <div>
              <span className={styles.label}>Student&apos;s answer</span>{' '}
              {isBlankRichText(given) ? 'No answer given' : <RenderHTML text={given} />}
              {q && isChoice(q.questionType) && !isBlankRichText(given)
                ? given.trim().toLowerCase() === String(q.answer).trim().toLowerCase()
                  ? ' Correct'
                  : ' Not the answer'
                : null}
            </div>
            {q && !isChoice(q.questionType) && q.answer ? (
              <div>
                <span className={styles.label}>Expected answer</span> <RenderHTML text={q.answer} />
              </div>
            ) : null}
            {q?.explanation ? (
              <div>
                <span className={styles.label}>Explanation</span>{' '}
                <RenderHTML text={q.explanation} />
              </div>
            ) : null}
            {(a.aiCriteria ?? []).map((c, k) => (
              <p key={k} className={styles.meta}>
                {c.name} {c.score}/{c.maxScore} {c.feedback}
              </p>
            ))}
            {a.aiFeedback ? <p className={styles.meta}>{a.aiFeedback}</p> : null}
            {locked ? (
              typeof a.teacherAdjustedScore === 'number' ? (
                <p className={styles.meta}>
                  Teacher adjusted: {a.teacherAdjustedScore} pts
                  {a.teacherFeedback ? ` · "${a.teacherFeedback}"` : ''}
                </p>
              ) : null
            ) : (
              <div className={styles.adjust}>
                <KitField label={`Adjusted score (max ${a.aiMaxPossibleScore ?? '?'})`}>
                  <KitInput
                    type="number"
                    min={0}
                    max={a.aiMaxPossibleScore ?? 999}
                    value={fields[i]?.score ?? ''}
                    onChange={(e) => setField(i, { score: e.target.value })}
                  />
                </KitField>
                <KitField label="Teacher feedback">
                  <KitInput
                    placeholder="Override feedback (optional)"
                    value={fields[i]?.feedback ?? ''}
                    onChange={(e) => setField(i, { feedback: e.target.value })}
                  />
                </KitField>
              </div>
            )}
          </div>
        );
      })}
      <KitField label="Overall teacher feedback (shown to student)">
        <KitTextArea
          placeholder="Write overall feedback for the student…"
          value={feedback}
          onChange={(e) => setFeedback(e.target.value)}
        />
      </KitField>
    </DialogFrame>
  );
}
