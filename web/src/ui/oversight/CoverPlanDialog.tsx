// A day's cover for an absent teacher: the server proposes a free teacher for each lesson; a
// person changes any of them, then accepts or cancels the plan.
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import {
  ACCEPT_COVER_PLAN,
  CANCEL_COVER_PLAN,
  COVER_PLAN_BY_ID,
  PROPOSE_COVER_PLAN,
  SAVE_COVER_PLAN,
} from '../../sync/operations/controlRoomDocuments';
import { mutateOrThrow, queryOrThrow } from '../data/serverCall';
import { confirmAction, KitBadge, KitButton, KitInput, KitModal, KitSelect } from '../kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import {
  choicesOf,
  lessonStatusOf,
  NO_COVER,
  PLAN_STATUS,
  shownChoice,
  type CoverPlan,
  type CoverPlanLesson,
  type LessonEdit,
} from './coverPlanTypes';
import { useToastedMutation } from '../data/useServerMutation';
import styles from './Oversight.module.css';

export type CoverPlanSource = { planId: string } | { teacherId: string; date: string };

export interface CoverPlanDialogProps {
  source: CoverPlanSource;
  onClose: () => void;
  onChanged?: (plan: CoverPlan) => void;
}

type Load = { plan: CoverPlan | null; loading: boolean; error: string | null };

function useCoverPlan(source: CoverPlanSource) {
  const client = useApolloClient();
  const [state, setState] = useState<Load>({ plan: null, loading: true, error: null });
  const key = JSON.stringify(source);
  useEffect(() => {
    let alive = true;
    const asked = JSON.parse(key) as CoverPlanSource;
    const read =
      'planId' in asked
        ? queryOrThrow(client, COVER_PLAN_BY_ID, { id: asked.planId }).then((r) => r.coverPlan)
        : mutateOrThrow(client, PROPOSE_COVER_PLAN, {
            teacher: asked.teacherId,
            date: asked.date,
          }).then((r) => r.proposeCoverPlan);
    read.then(
      (plan) => alive && setState({ plan: plan ?? null, loading: false, error: null }),
      (err: Error) => alive && setState({ plan: null, loading: false, error: err.message }),
    );
    return () => {
      alive = false;
    };
  }, [client, key]);
  return [state, (plan: CoverPlan) => setState({ plan, loading: false, error: null })] as const;
}

const firstUpper = (text: string) => text.charAt(0).toUpperCase() + text.slice(1).toLowerCase();

function lessonTime(lesson: CoverPlanLesson) {
  const start = lesson.timeStart || 'no time';
  return `Period ${lesson.period ?? ''} · ${start}${lesson.timeEnd ? ` to ${lesson.timeEnd}` : ''}`;
}

function LessonChoice({
  lesson,
  edit,
  onEdit,
}: {
  lesson: CoverPlanLesson;
  edit: LessonEdit | undefined;
  onEdit: (edit: LessonEdit) => void;
}) {
  const options = lesson.options;
  const value = shownChoice(lesson, edit);
  const picks: [string, string][] = options.map((o) => [
    o.id,
    o.overLimit ? `${o.name} (over a limit)` : o.name,
  ]);
  if (lesson.chosenId && !options.some((o) => o.id === lesson.chosenId))
    picks.push([lesson.chosenId, lesson.chosenName ?? 'Chosen teacher']);
  picks.push([NO_COVER, 'Leave without cover']);
  const picked = options.find((o) => o.id === value);
  const label = `Cover for period ${lesson.period ?? ''}`;
  return (
    <div className={styles.choice}>
      <KitSelect
        aria-label={label}
        value={value}
        placeholder="Choose a teacher…"
        options={picks}
        onChange={(e) => onEdit({ ...edit, choice: e.target.value })}
      />
      {picked?.reasons.length ? <p className={styles.muted}>{picked.reasons.join(' · ')}</p> : null}
      {picked?.limitReasons.length ? (
        <p className={styles.late}>{picked.limitReasons.join(' · ')}</p>
      ) : null}
      {options.length === 0 ? (
        <p className={styles.muted}>Nobody is free at this time. Cancel or combine the class.</p>
      ) : null}
      {lesson.proposedId && value !== lesson.proposedId ? (
        <p className={styles.muted}>Proposed: {lesson.proposedName}</p>
      ) : null}
      <KitInput
        aria-label={`Note for period ${lesson.period ?? ''}`}
        maxLength={300}
        placeholder="Note for the cover teacher (optional)"
        value={edit?.note ?? lesson.note ?? ''}
        onChange={(e) => onEdit({ ...edit, note: e.target.value })}
      />
    </div>
  );
}

export function CoverPlanDialog({ source, onClose, onChanged }: CoverPlanDialogProps) {
  const send = useToastedMutation();
  const [{ plan, loading, error }, showPlan] = useCoverPlan(source);
  const [edits, setEdits] = useState<Record<string, LessonEdit>>({});
  const [busy, setBusy] = useState(false);
  const proposed = plan?.status === 'PROPOSED';
  const edited = Object.keys(edits).length > 0;

  /** Sends a change to the plan; the plan the server answers with is shown. */
  const act = async (change: (id: string) => Promise<CoverPlan | null | undefined>) => {
    if (!plan) return;
    setBusy(true);
    const changed = await change(plan.id);
    setBusy(false);
    if (!changed) return;
    showPlan(changed);
    setEdits({});
    onChanged?.(changed);
  };

  const cancelPlan = async () => {
    if (!plan) return;
    const question =
      plan.status === 'ACCEPTED'
        ? 'Cancel this plan? Covers it gave out are taken back and those teachers are told.'
        : 'Cancel this plan?';
    if (!(await confirmAction(question, { confirmLabel: 'Cancel plan' }))) return;
    await act(
      async (id) =>
        (await send(CANCEL_COVER_PLAN, { id }, 'Cover plan cancelled'))?.cancelCoverPlan,
    );
  };

  const title = plan
    ? `Cover for ${plan.teacherName || 'a teacher'}, ${plan.weekday.toLowerCase()} ${formatDate(plan.date)}`
    : 'Cover plan';

  let body;
  if (error) body = <p className={styles.error}>{error}</p>;
  else if (loading)
    body = <p className={styles.muted}>Working out the day&apos;s lessons and who is free…</p>;
  else if (!plan) body = <p className={styles.muted}>This cover plan wasn&apos;t found.</p>;
  else
    body = (
      <>
        <div className={styles.itemHead}>
          <KitBadge tone={PLAN_STATUS[plan.status]?.tone ?? 'muted'}>
            {PLAN_STATUS[plan.status]?.label ?? plan.status}
          </KitBadge>
          {plan.reason === 'STAFF_ATTENDANCE' ? (
            <KitBadge tone="info">From the staff register</KitBadge>
          ) : null}
        </div>
        {proposed ? (
          <p className={styles.muted}>
            Each lesson has a proposed cover teacher, picked from teachers free at that time. Change
            any of them, then accept. Nobody is given two lessons at the same time.
          </p>
        ) : null}
        {plan.status === 'ACCEPTED' ? (
          <p className={styles.muted}>
            Accepted by {plan.acceptedByName || 'someone'} {formatDate(plan.acceptedAt, true)}. To
            change it, cancel it and plan the day again.
          </p>
        ) : null}
        {plan.lessons.length === 0 ? (
          <p className={styles.muted}>This teacher has no lessons on that day.</p>
        ) : (
          <ul className={styles.lessons} aria-label="Lessons">
            {plan.lessons.map((lesson) => {
              const status = lessonStatusOf(lesson.status);
              return (
                <li key={lesson.key} className={styles.lesson}>
                  <div className={styles.lessonHead}>
                    <div>
                      <strong>{lessonTime(lesson)}</strong>
                      <p className={styles.muted}>
                        {lesson.subjectName || 'Lesson'}, {lesson.className || 'a class'}
                      </p>
                    </div>
                    <KitBadge tone={status.tone}>{status.label}</KitBadge>
                  </div>
                  {proposed && lesson.status !== 'MOVED' ? (
                    <LessonChoice
                      lesson={lesson}
                      edit={edits[lesson.key]}
                      onEdit={(edit) => setEdits((all) => ({ ...all, [lesson.key]: edit }))}
                    />
                  ) : (
                    <>
                      <p>{lesson.status === 'COVERED' ? (lesson.chosenName ?? '—') : '—'}</p>
                      {lesson.note ? <p className={styles.muted}>Note: {lesson.note}</p> : null}
                    </>
                  )}
                </li>
              );
            })}
          </ul>
        )}
        <div className={styles.actions}>
          {proposed && edited ? (
            <KitButton
              kind="ghost"
              busy={busy}
              onClick={() =>
                void act(
                  async (id) =>
                    (await send(SAVE_COVER_PLAN, { id, lessons: choicesOf(edits) }, 'Plan saved'))
                      ?.saveCoverPlan,
                )
              }
            >
              Save changes
            </KitButton>
          ) : null}
          {plan.status !== 'CANCELLED' ? (
            <KitButton kind="danger" busy={busy} onClick={() => void cancelPlan()}>
              Cancel plan
            </KitButton>
          ) : null}
        </div>
        {plan.history.length ? (
          <section className={styles.section} aria-label="History">
            <h3 className={styles.sectionTitle}>History</h3>
            <ul className={styles.history}>
              {plan.history.map((event, i) => (
                <li key={`${event.at}-${i}`}>
                  {firstUpper(event.action ?? '')}
                  {event.byName ? ` by ${event.byName}` : ''} {formatDate(event.at, true)}
                  {event.text ? `: ${event.text}` : ''}
                </li>
              ))}
            </ul>
          </section>
        ) : null}
      </>
    );

  return (
    <KitModal
      title={title}
      onClose={onClose}
      onSave={
        proposed
          ? () =>
              void act(
                async (id) =>
                  (
                    await send(
                      ACCEPT_COVER_PLAN,
                      { id, lessons: edited ? choicesOf(edits) : null },
                      'Cover plan accepted. The cover teachers have been told.',
                    )
                  )?.acceptCoverPlan,
              )
          : undefined
      }
      saveLabel="Accept plan"
      saving={busy}
    >
      {body}
    </KitModal>
  );
}
