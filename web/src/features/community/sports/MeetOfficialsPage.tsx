// Who may run the school's meets besides the administrator.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { KitBadge, KitField, KitInput, KitTable } from '@/ui/kit';
import type { GetSportsOfficialsAnswer } from '@/sync/answers.generated';
import { GET_SPORTS_OFFICIALS, SET_SPORTS_OFFICIAL } from '../api/sportsDocuments';
import { useSportsMeet } from './SportsMeetProvider';
import { MeetPage } from './sportsPieces';
import { fullName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import { sportsErrorText } from './sportsModel';
import styles from './sports.module.css';

type Official = GetSportsOfficialsAnswer['sportsOfficials'][number];

function Officials() {
  const client = useApolloClient();
  const { notify } = useSportsMeet();
  const [staff, setStaff] = useState<Official[] | null>(null);
  const [failed, setFailed] = useState(false);
  const [search, setSearch] = useState('');
  const [saving, setSaving] = useState(false);
  const load = useCallback(
    () =>
      queryOrThrow(client, GET_SPORTS_OFFICIALS)
        .then((d) =>
          setStaff(
            (d.sportsOfficials ?? []).map((o) => ({
              ...o,
              firstName: titleCase(o.firstName),
              lastName: titleCase(o.lastName),
            })),
          ),
        )
        .catch(() => setFailed(true)),
    [client],
  );
  useEffect(() => void load(), [load]);
  if (!staff)
    return (
      <p className={styles.muted}>
        {failed ? "Couldn't load your staff. Check your connection." : 'Loading…'}
      </p>
    );

  const toggle = async (o: Official) => {
    setSaving(true);
    try {
      await mutateOrThrow(client, SET_SPORTS_OFFICIAL, { staffId: o.id, enabled: !o.isOfficial });
      await load();
      notify(
        'success',
        o.isOfficial
          ? `${o.firstName} is no longer a sports official.`
          : `${o.firstName} can now run sports meets.`,
      );
    } catch (err) {
      notify('error', sportsErrorText(err));
    } finally {
      setSaving(false);
    }
  };
  const term = search.trim().toLowerCase();
  const shown = staff.filter((o) => `${o.firstName} ${o.lastName}`.toLowerCase().includes(term));
  return (
    <section className={styles.card}>
      <h2 className={styles.cardTitle}>
        Sports officials ({staff.filter((o) => o.isOfficial || o.onDuty).length})
      </h2>
      <KitField label="Search staff">
        <KitInput value={search} onChange={(e) => setSearch(e.target.value)} />
      </KitField>
      <p className={styles.muted}>
        An official can add athletes, manage events and enter results in any meet. Everyone else on
        staff can look but not change anything. To make someone an official for the day only, give
        them a duty with the &quot;Manage sports&quot; permission (Staff, then Duties).
      </p>
      <KitTable
        rows={shown}
        empty="No staff match."
        columns={[
          { head: 'Name', cell: (o) => fullName(o) },
          {
            head: 'Role',
            cell: (o) => (o.staffType === 'Teacher' ? 'Teacher' : 'Non-teaching staff'),
          },
          {
            head: 'Official',
            cell: (o) => (
              <span className={styles.row}>
                <label className={styles.row}>
                  <input
                    type="checkbox"
                    aria-label={`${fullName(o)} is an official`}
                    checked={o.isOfficial}
                    disabled={saving}
                    onChange={() => void toggle(o)}
                  />
                  {o.isOfficial ? 'Official' : 'Not an official'}
                </label>
                {o.onDuty ? <KitBadge tone="info">On sports duty today</KitBadge> : null}
              </span>
            ),
          },
        ]}
      />
    </section>
  );
}

export function MeetOfficialsPage() {
  const { access } = useSportsMeet();
  return (
    <MeetPage title="Officials" hint="Who can run your sports meets">
      {access.canSetup ? (
        <Officials />
      ) : (
        <p className={styles.muted}>Only the school admin can choose officials.</p>
      )}
    </MeetPage>
  );
}
