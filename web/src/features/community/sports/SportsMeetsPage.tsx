// The school's meets and, for the administrator, the form that starts a new one.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState, type FormEvent } from 'react';
import { useNavigate } from 'react-router-dom';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { KitButton, KitField, KitInput, KitPage, useNotify } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { CREATE_SPORTS_MEET, GET_SPORTS_MEETS } from '../api/sportsDocuments';
import type { SportsAccess } from './SportsMeetProvider';
import { HouseTag, StatusPill } from './sportsPieces';
import { MEET_STATUS, leadingHouse, sportsErrorText } from './sportsModel';
import type { SportsMeetListItem } from './sportsTypes';
import styles from './sports.module.css';

/** The instant a chosen day starts, or null for no day. */
export const dayInstant = (day: string) => (day ? new Date(`${day}T00:00:00`).toISOString() : null);

function NewMeetForm({ onCreated }: { onCreated: (id: string) => void }) {
  const client = useApolloClient();
  const notify = useNotify();
  const [name, setName] = useState('');
  const [start, setStart] = useState('');
  const [end, setEnd] = useState('');
  const [venue, setVenue] = useState('');
  const [saving, setSaving] = useState(false);

  const submit = async (e?: FormEvent) => {
    e?.preventDefault();
    if (!name.trim() || !start) return;
    setSaving(true);
    try {
      const data = await mutateOrThrow(client, CREATE_SPORTS_MEET, {
        input: {
          name: name.trim(),
          startDate: dayInstant(start),
          endDate: dayInstant(end),
          venue: venue.trim(),
        },
      });
      notify('success', 'Meet created. Choose its houses and add events next.');
      onCreated(data.createSportsMeet.id);
    } catch (err) {
      notify('error', sportsErrorText(err));
    } finally {
      setSaving(false);
    }
  };

  return (
    <form className={styles.card} onSubmit={(e) => void submit(e)} aria-label="New meet">
      <h2 className={styles.cardTitle}>New meet</h2>
      <div className={styles.form}>
        <KitField label="Name">
          <KitInput
            required
            maxLength={120}
            placeholder="Inter-House Sports 2026"
            value={name}
            onChange={(e) => setName(e.target.value)}
          />
        </KitField>
        <KitField label="Starts">
          <KitInput type="date" required value={start} onChange={(e) => setStart(e.target.value)} />
        </KitField>
        <KitField label="Ends (optional)">
          <KitInput
            type="date"
            min={start || undefined}
            value={end}
            onChange={(e) => setEnd(e.target.value)}
          />
        </KitField>
        <KitField label="Venue (optional)">
          <KitInput
            maxLength={200}
            placeholder="School field"
            value={venue}
            onChange={(e) => setVenue(e.target.value)}
          />
        </KitField>
        <KitButton onClick={() => void submit()} busy={saving} busyLabel="Creating…">
          Create meet
        </KitButton>
      </div>
    </form>
  );
}

function MeetCard({ meet, onOpen }: { meet: SportsMeetListItem; onOpen: () => void }) {
  const leader = leadingHouse(meet.standings);
  return (
    <button type="button" className={styles.meetCard} onClick={onOpen}>
      {meet.coverImage ? <img className={styles.cover} src={meet.coverImage} alt="" /> : null}
      <span className={styles.row}>
        <strong>{meet.name}</strong>
        <StatusPill status={meet.status} labels={MEET_STATUS} />
      </span>
      <span className={styles.muted}>
        {formatDate(meet.startDate)}
        {meet.venue ? ` · ${meet.venue}` : ''}
      </span>
      <span className={styles.row}>
        <span>{meet.isPublished ? 'Published' : 'Draft'}</span>
        {meet.isPublic ? <span>Public</span> : null}
        <span>
          {meet.completedEventCount}/{meet.eventCount} events done
        </span>
      </span>
      {leader ? (
        <span className={styles.row}>
          Leading: <HouseTag house={leader.house} /> ({leader.totalPoints} pts)
        </span>
      ) : null}
    </button>
  );
}

export function SportsMeetsPage() {
  const client = useApolloClient();
  const navigate = useNavigate();
  const [data, setData] = useState<{ access: SportsAccess; meets: SportsMeetListItem[] } | null>(
    null,
  );
  const [failed, setFailed] = useState(false);

  const load = useCallback(() => {
    queryOrThrow(client, GET_SPORTS_MEETS)
      .then((d) => setData({ access: d.mySportsAccess, meets: d.sportsMeets }))
      .catch(() => setFailed(true));
  }, [client]);
  useEffect(load, [load]);

  return (
    <KitPage
      title="Interhouse Sports"
      hint="Run your sports day: houses, events, athletes, live results and house awards."
    >
      <div className={styles.stack}>
        {!data ? (
          failed ? (
            <p role="alert">
              Couldn&apos;t load your meets. Interhouse Sports needs an internet connection.
            </p>
          ) : (
            <p className={styles.muted}>Loading…</p>
          )
        ) : (
          <>
            {data.access.canSetup ? (
              <NewMeetForm onCreated={(id) => navigate(`${id}/overview`)} />
            ) : null}
            {data.meets.length === 0 ? (
              <p className={styles.muted}>
                No meets yet.{' '}
                {data.access.canSetup
                  ? 'Create one above to get started.'
                  : "Your admin hasn't set one up."}
              </p>
            ) : (
              <div className={styles.grid}>
                {data.meets.map((m) => (
                  <MeetCard key={m.id} meet={m} onOpen={() => navigate(`${m.id}/overview`)} />
                ))}
              </div>
            )}
          </>
        )}
      </div>
    </KitPage>
  );
}
