// Which of the school's facilities, events, announcements and policies appear on the site.
import { formatDate } from '@tvh/common/dates/formatDate';
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { KitPage, KitTabs } from '@/ui/kit';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { GET_WEBSITE_ITEMS, SET_WEBSITE_VISIBILITY } from '../api/websiteDocuments';
import { errorText, useWebsite } from '../WebsiteProvider';
import { useServerRead } from '../hooks/useServerRead';
import styles from '../website.module.css';

type Kind = 'FACILITY' | 'EVENT' | 'ANNOUNCEMENT' | 'POLICY';

const TABS: ReadonlyArray<readonly [Kind, string]> = [
  ['FACILITY', 'Facilities'],
  ['EVENT', 'Events'],
  ['ANNOUNCEMENT', 'Announcements'],
  ['POLICY', 'Policies'],
];
const HINTS: Readonly<Record<Kind, string>> = {
  FACILITY: "Photos come from each facility's images (Facility & Equipment Management).",
  EVENT: 'Upcoming and recent events you switch on appear on the Events page.',
  ANNOUNCEMENT: 'Shown on the News page, alongside your public TVH Social posts.',
  POLICY: 'Published policies you switch on appear on the Policies page.',
};

export interface WebsiteItem {
  id: string;
  kind: Kind;
  title: string;
  subtitle: string | null;
  image: string | null;
  date: string | null;
  isPublic: boolean;
}

export function ItemsPage() {
  const client = useApolloClient();
  const { notify } = useWebsite();
  const [kind, setKind] = useState<Kind>('FACILITY');
  const [sending, setSending] = useState<string | null>(null);
  const read = useServerRead<{ websiteItems: WebsiteItem[] }>(GET_WEBSITE_ITEMS, { kind });
  const tabName = TABS.find(([k]) => k === kind)![1].toLowerCase();
  const items = read.data?.websiteItems ?? [];

  const toggle = async (item: WebsiteItem) => {
    setSending(item.id);
    try {
      await mutateOrThrow(client, SET_WEBSITE_VISIBILITY, {
        kind: item.kind,
        id: item.id,
        isPublic: !item.isPublic,
      });
      await read.reload();
    } catch (err) {
      notify('error', errorText(err));
    } finally {
      setSending(null);
    }
  };

  let body;
  if (read.loading) body = <p className={styles.muted}>Loading…</p>;
  else if (read.failed && !read.data)
    body = <p className={styles.problem}>Couldn&apos;t load {tabName}. Check your connection.</p>;
  else if (items.length === 0) body = <p className={styles.muted}>No {tabName} yet.</p>;
  else
    body = (
      <ul
        className={styles.items}
        aria-label={`${TABS.find(([k]) => k === kind)![1]} on the website`}
      >
        {items.map((item) => (
          <li key={item.id} className={styles.item}>
            {item.image ? <img className={styles.itemThumb} src={item.image} alt="" /> : <span />}
            <div className={styles.itemText}>
              <strong>{item.title}</strong>
              {item.subtitle ? <p className={styles.oneLine}>{item.subtitle}</p> : null}
              {item.date ? <span className={styles.muted}>{formatDate(item.date)}</span> : null}
            </div>
            <label className={styles.checkbox}>
              <input
                type="checkbox"
                checked={item.isPublic}
                disabled={sending === item.id}
                aria-label={`${item.title}: ${item.isPublic ? 'On website' : 'Hidden'}`}
                onChange={() => void toggle(item)}
              />
              {item.isPublic ? 'On website' : 'Hidden'}
            </label>
          </li>
        ))}
      </ul>
    );

  return (
    <KitPage
      title="On the website"
      hint="Choose what visitors can see. Nothing from the app appears on your website until you switch it on here."
    >
      <div className={styles.stack}>
        <KitTabs tabs={TABS} value={kind} onChange={setKind} />
        <p className={styles.muted}>{HINTS[kind]}</p>
        {body}
      </div>
    </KitPage>
  );
}
