// The school's awards: defined, given to people for a term, and put to a vote. Works offline.
import { Plus } from 'lucide-react';
import { useMemo, useState } from 'react';
import { KitButton, KitPage, KitSelect, confirmDelete, useSchoolId } from '@/ui/kit';
import { ListSearch } from '@/ui/listPage';
import { counted } from '@tvh/common/naming/counted';
import { AssignDialog } from '../components/AssignDialog';
import { AwardCard } from '../components/AwardCard';
import { AwardForm } from '../components/AwardForm';
import { SyncButton } from '../components/SyncButton';
import styles from '../components/community.module.css';
import { useAwardActions } from '../hooks/useAwardActions';
import { useAwardsData } from '../hooks/useAwardsData';
import type { AwardRecord } from '../model/records';

export const AWARD_SYNC_ORDER = ['awards', 'award_assignments', 'vote_sessions'];

export function AwardsManager() {
  const schoolId = useSchoolId('admin');
  const data = useAwardsData(schoolId);
  const actions = useAwardActions(
    schoolId,
    { awards: data.reloadAwards, assignments: data.reloadAssignments },
    data.assignments,
  );
  const [search, setSearch] = useState('');
  const [category, setCategory] = useState('');
  const [openId, setOpenId] = useState<string | null>(null);
  const [editing, setEditing] = useState<AwardRecord | 'new' | null>(null);
  const [assigning, setAssigning] = useState<AwardRecord | null>(null);

  const categories = useMemo(
    () => [...new Set(data.awards.map((a) => (a.category ?? '').trim()).filter(Boolean))].sort(),
    [data.awards],
  );
  const shown = useMemo(() => {
    const text = search.trim().toLowerCase();
    return data.awards
      .filter((a) => !category || a.category === category)
      .filter(
        (a) =>
          !text ||
          a.title.toLowerCase().includes(text) ||
          (a.description ?? '').toLowerCase().includes(text),
      )
      .sort((a, b) => (a.category ?? '').localeCompare(b.category ?? ''));
  }, [data.awards, search, category]);
  const heldBy = (award: AwardRecord) => data.assignments.filter((a) => a.awardId === award.id);

  const remove = async (award: AwardRecord) => {
    const held = heldBy(award).length;
    const sure = await confirmDelete(
      `Delete “${award.title}”? This removes the award and all ${held} of its assignments. This cannot be undone.`,
      'Delete Award',
    );
    if (sure) await actions.deleteAward(award);
  };

  return (
    <KitPage
      title="Awards"
      hint={`${counted(shown.length, 'award')}${category ? ` in ${category}` : ''}`}
      actions={
        <>
          <SyncButton
            stores={AWARD_SYNC_ORDER}
            logAs="AwardsManager"
            onDone={() => Promise.all([data.reloadAwards(), data.reloadAssignments()])}
          />
          <KitButton onClick={() => setEditing('new')}>
            <Plus size={14} aria-hidden="true" /> New Award
          </KitButton>
        </>
      }
    >
      <div className={styles.toolbar}>
        <div className={styles.grow}>
          <ListSearch
            value={search}
            onChange={setSearch}
            placeholder="Search awards…"
            label="Search awards…"
          />
        </div>
        <KitSelect
          aria-label="Category"
          value={category}
          onChange={(e) => setCategory(e.target.value)}
          placeholder="All categories"
          options={categories.map((c) => [c, c] as const)}
        />
      </div>
      {data.loading ? (
        <p className={styles.muted}>Loading awards…</p>
      ) : shown.length === 0 ? (
        <p className={styles.muted}>No awards yet — create one to get started.</p>
      ) : (
        <div className={styles.cards}>
          {shown.map((award) => (
            <AwardCard
              key={award.id}
              award={award}
              held={heldBy(award)}
              open={openId === award.id}
              onToggle={() => setOpenId(openId === award.id ? null : award.id)}
              onAssign={() => setAssigning(award)}
              onEdit={() => setEditing(award)}
              onDelete={() => void remove(award)}
              onRemoveAssignment={(a) => void actions.removeAssignment(a)}
            />
          ))}
        </div>
      )}
      {editing ? (
        <AwardForm
          award={editing === 'new' ? null : editing}
          categories={categories}
          subjects={data.subjects}
          onSave={(fields) => actions.saveAward(editing === 'new' ? null : editing, fields)}
          onClose={() => setEditing(null)}
        />
      ) : null}
      {assigning ? (
        <AssignDialog
          award={assigning}
          schoolId={schoolId}
          onAssign={(awardee, sessionId, termId) =>
            actions.assign(assigning, awardee, sessionId, termId)
          }
          onOpenPoll={actions.openPoll}
          onClose={() => setAssigning(null)}
        />
      ) : null}
    </KitPage>
  );
}
