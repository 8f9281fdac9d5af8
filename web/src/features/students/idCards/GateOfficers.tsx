// Who may scan ID cards at the gate with the staff app.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState } from 'react';
import { Link } from 'react-router-dom';
import { GATE_STAFF, SET_GATE_OFFICER } from '../api/idCardDocuments';
import { sendMutation } from '@/ui/data/serverCall';
import { serverErrorText } from '@/ui/data/serverErrorText';
import { KitButton, KitField, KitInput, useNotify } from '@/ui/kit';
import { gateMatches, type GateStaff } from './gateSearch';
import styles from './GateOfficers.module.css';

const SHOWN = 8;

const nameOf = (s: GateStaff) => `${s.firstName ?? ''} ${s.lastName ?? ''}`.trim();
const typeLabel = (s: GateStaff) => (s.staffType === 'Teacher' ? 'Teacher' : 'Non-teaching staff');

export function GateOfficers() {
  const client = useApolloClient();
  const notify = useNotify();
  const [staff, setStaff] = useState<GateStaff[] | null>(null);
  const [search, setSearch] = useState('');
  const [saving, setSaving] = useState<string | null>(null);

  const load = useCallback(async () => {
    try {
      const answer = await client.query<{ gateStaff: GateStaff[] }>({
        query: GATE_STAFF,
        fetchPolicy: 'network-only',
      });
      setStaff(answer.data?.gateStaff ?? []);
    } catch (err) {
      console.error('[GateOfficers] could not load the staff:', err);
      setStaff((s) => s ?? []);
    }
  }, [client]);

  useEffect(() => {
    void load();
  }, [load]);

  const set = async (person: GateStaff, enabled: boolean) => {
    setSaving(person.id);
    try {
      const outcome = await sendMutation(client, SET_GATE_OFFICER, {
        staffId: person.id,
        enabled,
      });
      if (outcome.kind !== 'done') {
        notify('error', serverErrorText(outcome.error, 'Could not save.'));
        return;
      }
      if (enabled) {
        notify('success', 'Done. They will see Gate in the staff app the next time they open it.');
        setSearch('');
      } else notify('success', 'They can no longer scan at the gate.');
      await load();
    } finally {
      setSaving(null);
    }
  };

  const officers = (staff ?? []).filter((s) => s.isGateOfficer);
  const onDuty = (staff ?? []).filter((s) => !s.isGateOfficer && s.onGateDuty);
  const candidates = (staff ?? []).filter((s) => !s.isGateOfficer);
  const matches = search.trim() ? gateMatches(candidates, search) : [];

  return (
    <section className={styles.panel} aria-labelledby="gate-officers-title">
      <h2 id="gate-officers-title" className={styles.title}>
        Gate officers
      </h2>
      <p className={styles.hint}>
        Staff who may scan ID cards at the gate with the staff app. Security guards are added
        automatically. To let someone scan only while they are on a duty, tick “Scan ID cards at the
        gate” on the weekly duty in Staff → Duties. You can always scan from the admin app yourself.
      </p>
      {staff === null ? (
        <p className={styles.hint}>Loading…</p>
      ) : officers.length === 0 && onDuty.length === 0 ? (
        <p className={styles.empty}>Nobody yet.</p>
      ) : (
        <ul className={styles.list}>
          {officers.map((s) => (
            <li key={s.id} className={styles.person}>
              <span className={styles.name}>{nameOf(s)}</span>
              <span className={styles.detail}>{typeLabel(s)}</span>
              <KitButton kind="ghost" busy={saving !== null} onClick={() => void set(s, false)}>
                Remove
              </KitButton>
            </li>
          ))}
          {onDuty.map((s) => (
            <li key={s.id} className={styles.person}>
              <span className={styles.name}>{nameOf(s)}</span>
              <span className={styles.detail}>while on their weekly duty</span>
            </li>
          ))}
        </ul>
      )}
      <div className={styles.add}>
        <KitField label="Add a gate officer">
          <KitInput
            type="search"
            placeholder="Search staff by name"
            value={search}
            onChange={(e) => setSearch(e.target.value)}
          />
        </KitField>
        {search.trim() ? (
          matches.length === 0 ? (
            <p className={styles.hint}>No approved staff member matches that name.</p>
          ) : (
            <ul className={styles.list}>
              {matches.slice(0, SHOWN).map((s) => (
                <li key={s.id} className={styles.person}>
                  <span className={styles.name}>{nameOf(s)}</span>
                  <span className={styles.detail}>{typeLabel(s)}</span>
                  <KitButton kind="ghost" busy={saving !== null} onClick={() => void set(s, true)}>
                    Make gate officer
                  </KitButton>
                </li>
              ))}
            </ul>
          )
        ) : staff !== null && candidates.length === 0 ? (
          <p className={styles.hint}>Every approved staff member is already a gate officer.</p>
        ) : null}
        {matches.length > SHOWN ? (
          <p className={styles.hint}>
            {matches.length - SHOWN} more. Type more of the name to narrow the list.
          </p>
        ) : null}
      </div>
      <p className={styles.footer}>
        Only approved, active staff are listed, because nobody else can sign in to the staff app.
        Someone missing?{' '}
        <Link to="/admin/staff/teachers/pending">Check staff awaiting approval</Link>
      </p>
    </section>
  );
}
