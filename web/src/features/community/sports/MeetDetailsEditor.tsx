// The administrator's editor of a meet's details, points table and programme. It follows the
// server: whenever the meet's saved details change, they replace the draft.
import { useEffect, useMemo, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { KitButton, KitField, KitInput, KitSelect, KitTextArea } from '@/ui/kit';
import { RichTextEditor } from '@/ui/richtext/RichTextEditor';
import { DELETE_SPORTS_MEET, UPDATE_SPORTS_MEET } from '../api/sportsDocuments';
import { dayInstant } from './SportsMeetsPage';
import { MeetCoverField } from './MeetCoverField';
import { useSportsMeet } from './SportsMeetProvider';
import { confirmRemoval } from './sportsPieces';
import { MEET_STATUS, ordinal } from './sportsModel';
import type { SportsMeet } from './sportsTypes';
import styles from './sports.module.css';

const MAX_PLACES = 12;

function draftOf(meet: SportsMeet) {
  return {
    name: meet.name,
    status: meet.status,
    start: meet.startDate ? meet.startDate.slice(0, 10) : '',
    end: meet.endDate ? meet.endDate.slice(0, 10) : '',
    venue: meet.venue ?? '',
    description: meet.description ?? '',
    cover: meet.coverImage ?? '',
    programme: meet.programme ?? '',
    points: meet.pointsTable.map(String),
    isPublic: meet.isPublic,
    countsTowardHouseCup: meet.countsTowardHouseCup,
  };
}

type Draft = ReturnType<typeof draftOf>;

export function MeetDetailsEditor() {
  const { meet, busy, run, notify } = useSportsMeet();
  const navigate = useNavigate();
  const saved = useMemo(() => (meet ? draftOf(meet) : null), [meet]);
  const [draft, setDraft] = useState<Draft | null>(saved);
  const savedKey = JSON.stringify(saved);
  useEffect(() => setDraft(saved), [savedKey]); // eslint-disable-line react-hooks/exhaustive-deps
  if (!meet || !draft) return null;
  const set = (patch: Partial<Draft>) => setDraft({ ...draft, ...patch });
  const changed = JSON.stringify(draft) !== savedKey;

  const save = () => {
    if (!draft.start) {
      notify('error', 'Choose the day the meet starts.');
      return;
    }
    void run(
      UPDATE_SPORTS_MEET,
      {
        id: meet.id,
        input: {
          name: draft.name.trim(),
          description: draft.description,
          status: draft.status,
          startDate: dayInstant(draft.start),
          endDate: dayInstant(draft.end),
          venue: draft.venue,
          coverImage: draft.cover || null,
          programme: draft.programme,
          pointsTable: draft.points.map((p) => Number(p) || 0),
          countsTowardHouseCup: draft.countsTowardHouseCup,
          isPublic: draft.isPublic,
        },
      },
      'Meet saved.',
    );
  };

  const remove = async () => {
    const sure = await confirmRemoval(
      'Delete this meet?',
      'Its events, athletes and results go with it, its post leaves the Explore feed, and its points come off the House Cup.',
    );
    if (sure && (await run(DELETE_SPORTS_MEET, { id: meet.id }, 'Meet deleted.')))
      navigate('../..');
  };

  return (
    <>
      <section className={styles.card} aria-label="Details">
        <h2 className={styles.cardTitle}>Details</h2>
        <div className={styles.form}>
          <KitField label="Name">
            <KitInput
              maxLength={120}
              value={draft.name}
              onChange={(e) => set({ name: e.target.value })}
            />
          </KitField>
          <KitField label="Status">
            <KitSelect
              options={MEET_STATUS}
              value={draft.status}
              onChange={(e) => set({ status: e.target.value })}
            />
          </KitField>
          <KitField label="Starts">
            <KitInput
              type="date"
              value={draft.start}
              onChange={(e) => set({ start: e.target.value })}
            />
          </KitField>
          <KitField label="Ends (optional)">
            <KitInput
              type="date"
              min={draft.start || undefined}
              value={draft.end}
              onChange={(e) => set({ end: e.target.value })}
            />
          </KitField>
          <KitField label="Venue">
            <KitInput
              maxLength={200}
              value={draft.venue}
              onChange={(e) => set({ venue: e.target.value })}
            />
          </KitField>
        </div>
        <KitField
          label="Short description"
          hint="Shown on the meet's card in the apps and on your website."
        >
          <KitTextArea
            maxLength={2000}
            value={draft.description}
            onChange={(e) => set({ description: e.target.value })}
          />
        </KitField>
        <MeetCoverField
          cover={draft.cover}
          // The upload ends after other edits may have been made: only the cover is replaced.
          onChange={(cover) => setDraft((d) => (d ? { ...d, cover } : d))}
          onError={(message) => notify('error', message)}
        />
        <label className={styles.row}>
          <input
            type="checkbox"
            checked={draft.isPublic}
            onChange={(e) => set({ isPublic: e.target.checked })}
          />
          Public: once published, other schools and visitors to your website can watch too.
        </label>
        <label className={styles.row}>
          <input
            type="checkbox"
            checked={draft.countsTowardHouseCup}
            onChange={(e) => set({ countsTowardHouseCup: e.target.checked })}
          />
          Add each house&apos;s points from this meet to the term&apos;s House Cup.
        </label>
      </section>
      <section className={styles.card} aria-label="Points for each place">
        <h2 className={styles.cardTitle}>Points for each place</h2>
        <p className={styles.muted}>
          A finishing place beyond the last one here scores nothing. Changing these rescores results
          already entered.
        </p>
        <div className={styles.row}>
          {draft.points.map((p, i) => (
            <KitField key={i} label={ordinal(i + 1)}>
              <KitInput
                className={styles.laneInput}
                inputMode="numeric"
                value={p}
                onChange={(e) =>
                  set({
                    points: draft.points.map((q, j) =>
                      j === i ? e.target.value.replace(/\D/g, '') : q,
                    ),
                  })
                }
              />
            </KitField>
          ))}
        </div>
        <div className={styles.row}>
          <KitButton
            kind="ghost"
            disabled={draft.points.length >= MAX_PLACES}
            onClick={() => set({ points: [...draft.points, '0'] })}
          >
            Add a place
          </KitButton>
          <KitButton
            kind="ghost"
            disabled={draft.points.length <= 1}
            onClick={() => set({ points: draft.points.slice(0, -1) })}
          >
            Remove last place
          </KitButton>
        </div>
      </section>
      <section className={styles.card} aria-label="Programme">
        <h2 className={styles.cardTitle}>Programme</h2>
        <p className={styles.muted}>
          The order of events, welcome address, oaths, officials: whatever is in your printed
          booklet. Shown to everyone who can see the meet.
        </p>
        <RichTextEditor
          state={draft.programme}
          placeholder="Write or paste the programme…"
          onChange={(html) => setDraft((d) => (d ? { ...d, programme: html } : d))}
        />
      </section>
      <div className={styles.row}>
        {changed ? (
          <>
            <KitButton busy={busy} onClick={save} busyLabel="Saving…">
              Save changes
            </KitButton>
            <KitButton kind="ghost" onClick={() => setDraft(saved)}>
              Undo
            </KitButton>
          </>
        ) : null}
        <KitButton kind="danger" busy={busy} onClick={() => void remove()}>
          Delete meet
        </KitButton>
      </div>
    </>
  );
}
