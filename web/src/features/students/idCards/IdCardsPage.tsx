// The Student and Staff ID Cards pages: the card list (from the server, or as saved on this
// computer), creating and replacing card codes, and the designer for previews and downloads.
import { nounFor } from '@tvh/common/naming/counted';
import { useMemo, useState } from 'react';
import { Spinner } from '@/ui/channel/Spinner';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { isUsableImage, type IdCard } from '@/ui/idCards';
import {
  KitButton,
  KitField,
  KitInput,
  KitPage,
  KitSelect,
  KitTable,
  KitToolbar,
  VisuallyHidden,
  confirmAction,
  type KitColumn,
} from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { CARD_KINDS, type CardPageKind } from './cardKinds';
import { cardDisplayName, classOptions, matchesStaff, matchesStudent } from './cardFilters';
import { GateOfficers } from './GateOfficers';
import { IdCardDesigner } from './IdCardDesigner';
import { useCardList } from './useCardList';
import { ScreenLink } from '@/ui/layout/ScreenLink';
import styles from './IdCardsPage.module.css';

const CARD_SETTINGS = <ScreenLink to="/admin/settings">Settings → ID Cards</ScreenLink>;
const STUDENT_HINT = (
  <>
    Each card carries a QR code that a gate officer scans in the staff app to record the student
    entering or leaving school. Preview the front and back, then download a PDF or images for your
    card maker. The default card size is in {CARD_SETTINGS}. Cards you have opened here before can
    be previewed and downloaded without a connection; creating or replacing a card code needs one.
  </>
);
const STAFF_HINT = (
  <>
    Cards for teachers and non-teaching staff, with their photo, role and department on the front
    and their emergency contact on the back. Preview the front and back, then download a PDF or
    images for your card maker. The card size and what the back shows are the same as for student
    cards ({CARD_SETTINGS}). Cards you have opened here before can be previewed and downloaded
    without a connection; creating or replacing a card code needs one.
  </>
);
const STAFF_RECORD_HINT =
  "Photos, titles, departments and emergency contacts come from each staff member's record; edit them there.";

interface Busy {
  text: string;
  ids: string[];
  label: 'Creating…' | 'Replacing…';
}

function Photo({ card }: { card: IdCard }) {
  const [failed, setFailed] = useState(false);
  if (!isUsableImage(card.image) || failed) return <span className={styles.noPhoto} aria-hidden />;
  return <img className={styles.photo} src={card.image} alt="" onError={() => setFailed(true)} />;
}

export function IdCardsPage({ kind = 'student' }: { kind?: CardPageKind }) {
  const spec = CARD_KINDS[kind];
  const run = useToastedMutation();
  const online = useIsOnline();
  const list = useCardList(spec);
  const [group, setGroup] = useState('');
  const [search, setSearch] = useState('');
  const [ticked, setTicked] = useState<Set<string>>(new Set());
  const [busy, setBusy] = useState<Busy | null>(null);
  const [designer, setDesigner] = useState<IdCard[] | null>(null);

  const all = useMemo(() => list.cards ?? [], [list.cards]);
  const shown = useMemo(
    () =>
      all.filter((card) =>
        kind === 'staff'
          ? (!group || (card.kind === 'staff' && card.staffType === group)) &&
            matchesStaff(card, search)
          : (!group || (card.kind !== 'staff' && card.classSection === group)) &&
            matchesStudent(card, search),
      ),
    [all, group, kind, search],
  );
  const coded = shown.filter((c) => c.cardText);
  const uncoded = shown.filter((c) => !c.cardText);
  const chosen = shown.filter((c) => c.cardText && ticked.has(c.id));
  const toPreview = chosen.length ? chosen : coded;

  const act = async (next: Busy, work: () => Promise<unknown>) => {
    setBusy(next);
    try {
      await work();
      await list.reload();
    } finally {
      setBusy(null);
    }
  };

  const issue = (cards: IdCard[], many: boolean) => {
    const what = spec.count(cards.length);
    return act(
      { text: `Creating card codes for ${what}…`, ids: cards.map((c) => c.id), label: 'Creating…' },
      () =>
        run(
          spec.issue,
          { [spec.idsVariable]: cards.map((c) => c.id), reissue: false },
          many
            ? `Card codes created for ${what}. Preview and download their cards.`
            : 'Card code created.',
        ),
    );
  };

  const replace = async (card: IdCard) => {
    const name = cardDisplayName(card);
    const ok = await confirmAction(spec.replaceQuestion(name), {
      confirmLabel: 'Replace the card',
    });
    if (!ok) return;
    await act({ text: `Replacing ${name}'s card…`, ids: [card.id], label: 'Replacing…' }, () =>
      run(
        spec.reissue,
        { [spec.reissueVariable]: card.id },
        'New card code created. Download and print the new card.',
      ),
    );
  };

  const toggle = (id: string, on: boolean) =>
    setTicked((t) => {
      const next = new Set(t);
      if (on) next.add(id);
      else next.delete(id);
      return next;
    });
  const allTicked = coded.length > 0 && coded.every((c) => ticked.has(c.id));

  const columns: KitColumn<IdCard>[] = [
    {
      head: (
        <input
          type="checkbox"
          aria-label="Tick every card with a code"
          checked={allTicked}
          disabled={coded.length === 0}
          onChange={(e) =>
            setTicked(e.target.checked ? new Set(coded.map((c) => c.id)) : new Set())
          }
        />
      ),
      cell: (card) => (
        <input
          type="checkbox"
          aria-label={`Tick ${cardDisplayName(card)}`}
          checked={!!card.cardText && ticked.has(card.id)}
          disabled={!card.cardText}
          onChange={(e) => toggle(card.id, e.target.checked)}
        />
      ),
      width: 36,
    },
    {
      head: <VisuallyHidden>Photo</VisuallyHidden>,
      cell: (card) => <Photo card={card} />,
      width: 48,
    },
    {
      head: kind === 'staff' ? 'Staff member' : 'Student',
      cell: (card) => <span className={styles.name}>{cardDisplayName(card)}</span>,
    },
    ...(kind === 'staff'
      ? [
          {
            head: 'Role',
            cell: (card: IdCard) =>
              card.kind === 'staff'
                ? [card.roleLabel, card.departmentLabel].filter(Boolean).join(' · ')
                : '',
          },
        ]
      : [
          { head: 'Student ID', cell: (card: IdCard) => card.studentId ?? '' },
          {
            head: 'Class',
            cell: (card: IdCard) => (card.kind !== 'staff' ? (card.classLabel ?? '') : ''),
          },
        ]),
    {
      head: 'Card',
      cell: (card) =>
        busy?.ids.includes(card.id) ? (
          <span className={styles.working}>
            <Spinner /> {busy.label}
          </span>
        ) : card.cardText ? (
          <span className={styles.issued}>Issued {formatDate(card.cardIssuedAt)}</span>
        ) : (
          <span className={styles.none}>No card</span>
        ),
    },
    {
      // The kit's action column: the row's buttons stay on one line at its end.
      head: '',
      cell: (card) => (
        <div className={styles.actions}>
          <KitButton kind="ghost" onClick={() => setDesigner([card])}>
            Preview
          </KitButton>
          {card.cardText ? (
            <KitButton
              kind="ghost"
              busy={!!busy}
              disabled={!online}
              onClick={() => void replace(card)}
            >
              Replace card
            </KitButton>
          ) : (
            <KitButton
              kind="ghost"
              busy={!!busy}
              disabled={!online}
              onClick={() => void issue([card], false)}
            >
              Create code
            </KitButton>
          )}
        </div>
      ),
    },
  ];

  const previewLabel = `Preview and download ${toPreview.length} ${chosen.length ? 'selected ' : ''}${nounFor(toPreview.length, 'card')}`;

  const cacheNote = list.fromCache
    ? `${list.fromCache.offline ? 'You are offline. ' : 'The server could not be reached. '}Showing the cards saved on this computer on ${formatDate(
        list.fromCache.savedAt,
        true,
      )}. A card replaced since then still shows its old code here.`
    : null;

  return (
    <KitPage title={spec.title} hint={kind === 'staff' ? STAFF_HINT : STUDENT_HINT}>
      {kind === 'staff' ? <p className={styles.note}>{STAFF_RECORD_HINT}</p> : null}
      {kind === 'student' ? (
        online ? (
          <GateOfficers />
        ) : (
          <p className={styles.note}>
            You are offline. Gate officers can be changed when you are back online.
          </p>
        )
      ) : null}

      <section className={styles.cards} aria-label="Cards">
        {cacheNote ? <p className={styles.cacheNote}>{cacheNote}</p> : null}
        {list.photoNote ? <p className={styles.note}>{list.photoNote}</p> : null}
        <KitToolbar>
          {kind === 'staff' ? (
            <KitField label="Staff">
              <KitSelect
                value={group}
                onChange={(e) => setGroup(e.target.value)}
                options={[
                  ['', 'All staff'],
                  ['Teacher', 'Teachers'],
                  ['NonTeachingStaff', 'Non-teaching staff'],
                ]}
              />
            </KitField>
          ) : (
            <KitField label="Class">
              <KitSelect
                value={group}
                onChange={(e) => setGroup(e.target.value)}
                options={[['', 'All classes'], ...classOptions(all)]}
              />
            </KitField>
          )}
          <KitField label={kind === 'staff' ? 'Find a staff member' : 'Find a student'}>
            <KitInput
              type="search"
              value={search}
              placeholder={kind === 'staff' ? 'Name, role or department' : 'Name or student ID'}
              onChange={(e) => setSearch(e.target.value)}
            />
          </KitField>
          <div className={styles.buttons}>
            {online && uncoded.length > 0 ? (
              <KitButton kind="ghost" busy={!!busy} onClick={() => void issue(uncoded, true)}>
                {busy?.label === 'Creating…' && busy.ids.length > 1
                  ? 'Creating codes…'
                  : `Create codes for ${uncoded.length} without a card`}
              </KitButton>
            ) : null}
            <KitButton disabled={toPreview.length === 0} onClick={() => setDesigner(toPreview)}>
              {previewLabel}
            </KitButton>
          </div>
        </KitToolbar>
        {busy ? (
          <p className={styles.busy} role="status">
            <Spinner /> {busy.text} Please wait.
          </p>
        ) : null}
        {list.offlineWithoutList ? (
          <p className={styles.note}>{spec.offlineEmpty}</p>
        ) : (
          <KitTable
            columns={columns}
            rows={shown}
            state={{ loading: list.loading }}
            empty={spec.empty}
          />
        )}
      </section>
      {designer ? <IdCardDesigner cards={designer} onClose={() => setDesigner(null)} /> : null}
    </KitPage>
  );
}
