// The challenge form: what students do, how much, when, and who takes part. The numbers go to
// the server as entered; it answers values outside its bounds with the save's error.
import { useState } from 'react';
import { KitField, KitInput, KitModal, KitSelect, KitTextArea } from '@/ui/kit';
import { ACTIVITIES, type ChallengeLike, newChallenge } from './engagementRules';
import type { ClassChoice } from './overviewText';
import { Ticks } from './Ticks';
import { useDialogSave } from './useDialogSave';
import styles from './engagement.module.css';

export interface House {
  id: string;
  name: string;
  color?: string | null;
}

export interface Challenge extends ChallengeLike {
  id: string;
  title: string;
  description?: string | null;
  reward?: number | null;
}

type Draft = ReturnType<typeof newChallenge>;
type Audience = Draft['audience']['type'];

const TEAM_TEXT: Record<Audience, string> = {
  CLASS: 'Each chosen class is a team; students see how every class is doing.',
  HOUSE: 'Each chosen house is a team; students see how every house is doing.',
  SCHOOL: 'The whole school is one team working towards the target together.',
};

function draftOf(c: Challenge | null, now: number): Draft {
  const blank = newChallenge(now);
  if (!c) return blank;
  const ids = (list: unknown[] | null | undefined) => (list ?? []).map(String);
  return {
    title: c.title ?? '',
    description: c.description ?? '',
    metric: c.metric === 'XP' ? 'XP' : 'COUNT',
    action: c.action ?? blank.action,
    target: c.target ?? blank.target,
    reward: c.reward ?? blank.reward,
    startDay: c.startDay ?? blank.startDay,
    endDay: c.endDay ?? blank.endDay,
    audience: {
      type: (c.audience?.type as Audience) ?? 'SCHOOL',
      classSections: ids(c.audience?.classSections),
      houses: ids(c.audience?.houses),
    },
    mode: c.mode === 'TEAM' ? 'TEAM' : 'INDIVIDUAL',
  };
}

/** What "Save challenge" sends: classes only for a class audience, houses only for houses. */
export function challengeInput(d: Draft, target: string, reward: string) {
  return {
    title: d.title,
    description: d.description,
    metric: d.metric,
    action: d.metric === 'XP' ? null : d.action,
    target: Number(target),
    reward: Number(reward),
    startDay: d.startDay,
    endDay: d.endDay,
    audience: {
      type: d.audience.type,
      ...(d.audience.type === 'CLASS' ? { classSections: d.audience.classSections } : {}),
      ...(d.audience.type === 'HOUSE' ? { houses: d.audience.houses } : {}),
    },
    mode: d.mode,
  };
}

export function ChallengeForm({
  challenge,
  now,
  classes,
  houses,
  onSave,
  onClose,
}: {
  challenge: Challenge | null;
  now: number;
  classes: readonly ClassChoice[];
  houses: readonly House[];
  onSave: (input: Record<string, unknown>) => Promise<boolean>;
  onClose: () => void;
}) {
  const [draft, setDraft] = useState(() => draftOf(challenge, now));
  const [target, setTarget] = useState(String(draft.target));
  const [reward, setReward] = useState(String(draft.reward));
  const dialog = useDialogSave(onSave, onClose);
  const set = (part: Partial<Draft>) => setDraft((d) => ({ ...d, ...part }));
  const setAudience = (part: Partial<Draft['audience']>) =>
    setDraft((d) => ({ ...d, audience: { ...d.audience, ...part } }));

  const save = () => dialog.save(challengeInput(draft, target, reward));

  return (
    <KitModal
      title={challenge ? 'Edit challenge' : 'New challenge'}
      onClose={onClose}
      onSave={() => void save()}
      saving={dialog.saving}
      saveLabel="Save challenge"
    >
      <div className={styles.form}>
        <KitField label="Title">
          <KitInput
            value={draft.title}
            maxLength={80}
            placeholder="Book fortnight"
            onChange={(e) => set({ title: e.target.value })}
          />
        </KitField>
        <KitField label="Description (optional)">
          <KitTextArea
            value={draft.description}
            maxLength={400}
            onChange={(e) => set({ description: e.target.value })}
          />
        </KitField>
        <KitField label="Individual or team">
          <KitSelect
            value={draft.mode}
            options={[
              ['INDIVIDUAL', 'Each student on their own'],
              ['TEAM', 'Team goal (each class / house together)'],
            ]}
            onChange={(e) => set({ mode: e.target.value as Draft['mode'] })}
          />
        </KitField>
        <KitField label="Goal">
          <KitSelect
            value={draft.metric}
            options={[
              ['COUNT', 'Do an activity a number of times'],
              ['XP', 'Earn an amount of XP'],
            ]}
            onChange={(e) => set({ metric: e.target.value as Draft['metric'] })}
          />
        </KitField>
        {draft.metric === 'COUNT' ? (
          <KitField label="Activity">
            <KitSelect
              value={draft.action}
              options={Object.entries(ACTIVITIES).map(([key, [label]]) => [key, label] as const)}
              onChange={(e) => set({ action: e.target.value })}
            />
          </KitField>
        ) : null}
        <div className={styles.pair}>
          <KitField label="Target">
            <KitInput
              type="number"
              min={1}
              max={1000}
              value={target}
              onChange={(e) => setTarget(e.target.value)}
            />
          </KitField>
          <KitField label="Reward (XP)">
            <KitInput
              type="number"
              min={1}
              max={200}
              value={reward}
              onChange={(e) => setReward(e.target.value)}
            />
          </KitField>
        </div>
        <div className={styles.pair}>
          <KitField label="Starts">
            <KitInput
              type="date"
              value={draft.startDay}
              onChange={(e) => set({ startDay: e.target.value })}
            />
          </KitField>
          <KitField label="Ends">
            <KitInput
              type="date"
              value={draft.endDay}
              onChange={(e) => set({ endDay: e.target.value })}
            />
          </KitField>
        </div>
        <fieldset className={styles.ticks}>
          <legend>Who it&apos;s for</legend>
          {(
            [
              ['SCHOOL', 'The whole school', false],
              ['CLASS', 'Some classes', false],
              [
                'HOUSE',
                houses.length === 0 ? 'Some houses (add houses first)' : 'Some houses',
                houses.length === 0,
              ],
            ] as const
          ).map(([type, label, disabled]) => (
            <label key={type} className={styles.tick}>
              <input
                type="radio"
                name="audience"
                value={type}
                checked={draft.audience.type === type}
                disabled={disabled}
                onChange={() => setAudience({ type })}
              />
              {label}
            </label>
          ))}
        </fieldset>
        {draft.mode === 'TEAM' ? (
          <p className={styles.muted}>{TEAM_TEXT[draft.audience.type]}</p>
        ) : null}
        {draft.audience.type === 'CLASS' ? (
          <Ticks
            legend="Classes"
            choices={classes}
            picked={draft.audience.classSections}
            onChange={(classSections) => setAudience({ classSections })}
          />
        ) : null}
        {draft.audience.type === 'HOUSE' ? (
          <Ticks
            legend="Houses"
            choices={houses.map((h) => ({ id: h.id, label: h.name }))}
            picked={draft.audience.houses}
            onChange={(houses) => setAudience({ houses })}
          />
        ) : null}
      </div>
    </KitModal>
  );
}
