// The school's clubs: advisor, officers and dues, made and changed offline first.
import { counted } from '@tvh/common/naming/counted';
import { Trash2 } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useOptionalSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { KitButton, KitField, KitInput, KitModal, KitPage, KitSelect, KitTextArea } from '@/ui/kit';
import { displayName } from '@tvh/common/naming/personName';
import { useAllLocal, useClubList, useClubSave, type ClubRow } from '../api/useClubs';
import { DUES_FREQUENCIES, frequencyLabel, type ClubDraft } from '../model/clubRules';
import {
  EditDeleteButtons,
  EmptyList,
  PendingMark,
  SearchAndCategory,
  SyncNowButton,
} from '../components/ListControls';
import layout from '../components/communityLayout.module.css';
import styles from './ClubPages.module.css';

type Row = Record<string, unknown>;

const isActive = (c: ClubRow) => c.isActive !== 0 && c.isActive !== false;
const idOf = (v: unknown) =>
  typeof v === 'string' ? v : v && typeof v === 'object' ? String((v as Row).id ?? '') : '';

export function ClubsPage() {
  const navigate = useNavigate();
  const online = useIsOnline();
  const engine = useOptionalSyncEngine();
  const list = useClubList();
  const teachers = useAllLocal('teachers');
  const students = useAllLocal('students');
  const { saveClub, deleteClub } = useClubSave(list.reload);
  const [search, setSearch] = useState('');
  const [category, setCategory] = useState('');
  const [form, setForm] = useState<{ club: ClubRow | null } | null>(null);
  const [deleting, setDeleting] = useState<ClubRow | null>(null);
  const [busy, setBusy] = useState(false);

  const live = useMemo(() => list.items.filter((c) => !c._deleted), [list.items]);
  const categories = useMemo(
    () => [...new Set(live.map((c) => String(c.category ?? '')).filter(Boolean))].sort(),
    [live],
  );
  const rows = useMemo(() => {
    const needle = search.trim().toLowerCase();
    return live
      .filter(
        (c) =>
          !needle ||
          String(c.name ?? '')
            .toLowerCase()
            .includes(needle) ||
          String(c.description ?? '')
            .toLowerCase()
            .includes(needle),
      )
      .filter((c) => !category || c.category === category)
      .sort((a, b) => String(a.name ?? '').localeCompare(String(b.name ?? '')));
  }, [live, search, category]);

  const advisorOf = (c: ClubRow) => {
    if (c.patron?.id) return displayName(c.patron);
    const t = teachers.find((x) => x.id === c.patronId);
    return t ? displayName(t) : '';
  };

  async function sync() {
    try {
      await engine?.syncOne('clubs');
      await list.reload();
    } catch (err) {
      console.error('[ClubsManager] sync failed:', err);
    }
  }

  const count = rows.length;
  return (
    <KitPage
      title="Clubs"
      hint={`${counted(count, 'club')}${category ? ` in ${category}` : ''}`}
      actions={
        <>
          <SyncNowButton online={online} onSync={() => void sync()} />
          <KitButton onClick={() => setForm({ club: null })}>New Club</KitButton>
        </>
      }
    >
      <SearchAndCategory
        noun="clubs"
        search={search}
        onSearch={setSearch}
        category={category}
        options={categories.map((c) => [c, c] as const)}
        onCategory={setCategory}
      />
      {rows.length === 0 ? (
        <EmptyList
          ready={list.firstReadDone}
          empty="No clubs yet — create one to get started."
          loading="Loading clubs…"
        />
      ) : (
        <ul className={styles.cards} aria-label="Clubs">
          {rows.map((c) => (
            <li key={c.id} className={isActive(c) ? styles.card : `${styles.card} ${layout.muted}`}>
              <h3 className={styles.name}>
                {c.name}
                <PendingMark pending={c.isDirty} />
              </h3>
              {c.description ? <p className={layout.softText}>{c.description}</p> : null}
              <p className={layout.meta}>
                {c.category ? <span>{c.category}</span> : null}
                {advisorOf(c) ? <span>{`Advisor: ${advisorOf(c)}`}</span> : null}
                <span>{`${c.activeMemberCount ?? 0} active`}</span>
                {Number(c.pendingMemberCount) > 0 ? (
                  <span>{`${c.pendingMemberCount} pending`}</span>
                ) : null}
                {c.duesAmount !== null && c.duesAmount !== undefined ? (
                  <span>{`Dues: ${c.duesAmount} (${frequencyLabel(c.duesFrequency)})`}</span>
                ) : null}
              </p>
              <div className={styles.actions}>
                <KitButton
                  kind="ghost"
                  onClick={() => navigate(`/admin/clubs/membership?clubId=${c.id}`)}
                >
                  Manage Roster
                </KitButton>
                <EditDeleteButtons
                  onEdit={() => setForm({ club: c })}
                  onDelete={() => setDeleting(c)}
                />
              </div>
            </li>
          ))}
        </ul>
      )}
      {form ? (
        <ClubForm
          club={form.club}
          teachers={teachers}
          students={students}
          categories={categories}
          onSave={async (draft) => {
            if (await saveClub(draft, form.club)) setForm(null);
          }}
          onClose={() => setForm(null)}
        />
      ) : null}
      {deleting ? (
        <KitModal
          title={`Delete "${deleting.name ?? ''}"?`}
          onClose={() => setDeleting(null)}
          onSave={() => {
            setBusy(true);
            void deleteClub(deleting).then((done) => {
              setBusy(false);
              if (done) setDeleting(null);
            });
          }}
          saving={busy}
          saveLabel="Delete Club"
          savingLabel="Deleting…"
        >
          <p>
            This removes the club and its membership/dues records. Linked activities stay on the
            calendar, unlinked from the club. This cannot be undone.
          </p>
        </KitModal>
      ) : null}
    </KitPage>
  );
}

function draftOf(club: ClubRow | null): ClubDraft {
  return {
    name: String(club?.name ?? ''),
    description: String(club?.description ?? ''),
    category: String(club?.category ?? ''),
    staffInCharge: String(club?.patronId ?? ''),
    isActive: club ? isActive(club) : true,
    maxMembers:
      club?.maxMembers === null || club?.maxMembers === undefined ? '' : String(club.maxMembers),
    duesAmount:
      club?.duesAmount === null || club?.duesAmount === undefined ? '' : String(club.duesAmount),
    duesFrequency: String(club?.duesFrequency || 'TERM'),
    leadershipTeam: (club?.leadershipTeam ?? []).map((o) => ({
      role: String(o.role ?? ''),
      student: idOf(o.student),
    })),
  };
}

function ClubForm({
  club,
  teachers,
  students,
  categories,
  onSave,
  onClose,
}: {
  club: ClubRow | null;
  teachers: Row[];
  students: Row[];
  categories: string[];
  onSave(draft: ClubDraft): Promise<void>;
  onClose(): void;
}) {
  const [draft, setDraft] = useState<ClubDraft>(() => draftOf(club));
  const [saving, setSaving] = useState(false);
  const set = (patch: Partial<ClubDraft>) => setDraft((d) => ({ ...d, ...patch }));
  const setOfficer = (i: number, patch: Partial<ClubDraft['leadershipTeam'][number]>) =>
    set({ leadershipTeam: draft.leadershipTeam.map((o, n) => (n === i ? { ...o, ...patch } : o)) });
  const studentOptions = students.map((s) => [String(s.id), displayName(s)] as const);

  return (
    <KitModal
      title={club ? 'Edit Club' : 'New Club'}
      onClose={onClose}
      onSave={() => {
        setSaving(true);
        void onSave(draft).finally(() => setSaving(false));
      }}
      saving={saving}
      canSave={!!draft.name.trim()}
      saveLabel={club ? 'Save Changes' : 'Create Club'}
    >
      <div className={styles.form}>
        <KitField label="Name *">
          <KitInput
            placeholder="e.g. Debate Club"
            value={draft.name}
            onChange={(e) => set({ name: e.target.value })}
          />
        </KitField>
        <KitField label="Mission / description">
          <KitTextArea
            placeholder="What this club is about"
            value={draft.description}
            onChange={(e) => set({ description: e.target.value })}
          />
        </KitField>
        <div className={layout.pair}>
          <KitField label="Category">
            <KitInput
              list="club-categories"
              placeholder="e.g. Debate & Public Speaking"
              value={draft.category}
              onChange={(e) => set({ category: e.target.value })}
            />
            <datalist id="club-categories">
              {categories.map((c) => (
                <option key={c} value={c} />
              ))}
            </datalist>
          </KitField>
          <KitField label="Faculty advisor">
            <KitSelect
              value={draft.staffInCharge}
              placeholder="—"
              options={teachers.map((t) => [String(t.id), displayName(t)] as const)}
              onChange={(e) => set({ staffInCharge: e.target.value })}
            />
          </KitField>
        </div>
        <div className={styles.triple}>
          <KitField label="Max members">
            <KitInput
              type="number"
              min={0}
              placeholder="Unlimited"
              value={draft.maxMembers}
              onChange={(e) => set({ maxMembers: e.target.value })}
            />
          </KitField>
          <KitField label="Dues amount">
            <KitInput
              type="number"
              min={0}
              placeholder="0"
              value={draft.duesAmount}
              onChange={(e) => set({ duesAmount: e.target.value })}
            />
          </KitField>
          <KitField label="Dues frequency">
            <KitSelect
              value={draft.duesFrequency}
              options={DUES_FREQUENCIES.map((f) => [f.value, f.label] as const)}
              onChange={(e) => set({ duesFrequency: e.target.value })}
            />
          </KitField>
        </div>
        <label className={layout.check}>
          <input
            type="checkbox"
            checked={draft.isActive}
            onChange={(e) => set({ isActive: e.target.checked })}
          />
          Active
        </label>
        <fieldset className={styles.officers}>
          <legend>Leadership team</legend>
          {draft.leadershipTeam.length === 0 ? (
            <p className={layout.hint}>
              President, vice president, secretary, treasurer — whatever roles this club actually
              uses.
            </p>
          ) : null}
          {draft.leadershipTeam.map((o, i) => (
            <div key={i} className={styles.officer}>
              <KitInput
                aria-label={`Officer ${i + 1} role`}
                placeholder="Role (e.g. President)"
                value={o.role}
                onChange={(e) => setOfficer(i, { role: e.target.value })}
              />
              <KitSelect
                aria-label={`Officer ${i + 1} student`}
                value={o.student}
                placeholder="Select student"
                options={studentOptions}
                onChange={(e) => setOfficer(i, { student: e.target.value })}
              />
              <KitButton
                kind="ghost"
                aria-label="Remove officer"
                onClick={() =>
                  set({ leadershipTeam: draft.leadershipTeam.filter((_, n) => n !== i) })
                }
              >
                <Trash2 size={16} aria-hidden="true" />
              </KitButton>
            </div>
          ))}
          <KitButton
            kind="ghost"
            onClick={() =>
              set({ leadershipTeam: [...draft.leadershipTeam, { role: '', student: '' }] })
            }
          >
            Add officer
          </KitButton>
        </fieldset>
      </div>
    </KitModal>
  );
}
