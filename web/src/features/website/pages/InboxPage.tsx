// Applications and messages visitors sent through the website, with a status and a private note.
import { formatDate } from '@tvh/common/dates/formatDate';
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { KitBadge, KitButton, KitField, KitPage, KitSelect, KitTabs, KitTextArea } from '@/ui/kit';
import { mutateOrThrow } from '@/ui/data/serverCall';
import {
  GET_SCHOOL_SITE_SUBMISSIONS,
  UPDATE_SCHOOL_SITE_SUBMISSION,
} from '../api/websiteDocuments';
import { errorText, useWebsite } from '../WebsiteProvider';
import { useServerRead } from '../hooks/useServerRead';
import {
  applicationLine,
  statusLabel,
  isSubmissionStatus,
  type SubmissionStatus,
  SUBMISSION_STATUSES,
  submissionTitle,
  type SiteSubmission,
} from '../model/submissions';
import styles from '../website.module.css';

const LIMIT = 30;
const MAX_NOTE = 2000;
type TypeTab = 'ALL' | 'ADMISSION' | 'CONTACT';
const TYPE_TABS: ReadonlyArray<readonly [TypeTab, string]> = [
  ['ALL', 'All'],
  ['ADMISSION', 'Applications'],
  ['CONTACT', 'Messages'],
];

interface SubmissionPage {
  items: SiteSubmission[];
  total: number;
  newCount: number;
  page: number;
  hasMore: boolean;
}

function SubmissionCard({
  item,
  onChange,
}: {
  item: SiteSubmission;
  onChange: (vars: { status?: SubmissionStatus; staffNote?: string }) => Promise<void>;
}) {
  const stored = item.staffNote ?? '';
  const [note, setNote] = useState(stored);
  const [sending, setSending] = useState(false);
  useEffect(() => setNote(stored), [stored]);
  const [label, tone] = statusLabel(item.status);
  const title = submissionTitle(item);
  const send = async (vars: { status?: SubmissionStatus; staffNote?: string }) => {
    setSending(true);
    await onChange(vars);
    setSending(false);
  };
  const contacts = [
    item.phone ? (
      <a key="tel" href={`tel:${item.phone}`}>
        {item.phone}
      </a>
    ) : null,
    item.email ? (
      <a key="mail" href={`mailto:${item.email}`}>
        {item.email}
      </a>
    ) : null,
  ].filter(Boolean);
  return (
    <article className={styles.card} aria-label={title}>
      <div className={styles.between}>
        <div className={styles.row}>
          <KitBadge tone={tone}>{label}</KitBadge>
          <h2 className={styles.cardTitle}>{title}</h2>
        </div>
        <span className={styles.muted}>{formatDate(item.createdAt, true)}</span>
      </div>
      {item.type === 'ADMISSION' ? <p className={styles.muted}>{applicationLine(item)}</p> : null}
      <p className={styles.muted}>
        From {item.name ?? ''}
        {contacts.map((link, i) => (
          <span key={i}>
            {' · '}
            {link}
          </span>
        ))}
      </p>
      {item.message ? <p>{item.message}</p> : null}
      <div className={styles.grid2}>
        <KitField label="Status">
          <KitSelect
            options={SUBMISSION_STATUSES.map(([value, text]) => [value, text] as const)}
            value={item.status}
            disabled={sending}
            onChange={(e) => {
              const status = e.target.value;
              if (isSubmissionStatus(status)) void send({ status });
            }}
          />
        </KitField>
        <KitField label="Note">
          <KitTextArea
            value={note}
            maxLength={MAX_NOTE}
            placeholder="Private note (only your staff see this)"
            onChange={(e) => setNote(e.target.value)}
          />
        </KitField>
      </div>
      <div>
        <KitButton
          kind="ghost"
          busy={sending}
          disabled={note === stored}
          onClick={() => void send({ staffNote: note })}
        >
          Save note
        </KitButton>
      </div>
    </article>
  );
}

export function InboxPage() {
  const client = useApolloClient();
  const { notify } = useWebsite();
  const [type, setType] = useState<TypeTab>('ALL');
  const [status, setStatus] = useState('');
  const [page, setPage] = useState(1);
  const read = useServerRead<{ schoolSiteSubmissions: SubmissionPage }>(
    GET_SCHOOL_SITE_SUBMISSIONS,
    {
      type: type === 'ALL' ? null : type,
      status: status || null,
      page,
      limit: LIMIT,
    },
  );
  const list = read.data?.schoolSiteSubmissions;

  const change = async (id: string, vars: { status?: SubmissionStatus; staffNote?: string }) => {
    try {
      await mutateOrThrow(client, UPDATE_SCHOOL_SITE_SUBMISSION, { id, ...vars });
      await read.reload();
    } catch (err) {
      notify('error', errorText(err));
    }
  };

  let body;
  if (read.loading) body = <p className={styles.muted}>Loading…</p>;
  else if (!list)
    body = <p className={styles.problem}>Couldn&apos;t load the inbox. Check your connection.</p>;
  else if (list.items.length === 0) body = <p className={styles.muted}>Nothing here yet.</p>;
  else
    body = list.items.map((item) => (
      <SubmissionCard key={item.id} item={item} onChange={(vars) => change(item.id, vars)} />
    ));

  return (
    <KitPage
      title={
        <span className={styles.row}>
          Inbox
          {list && list.newCount > 0 ? <KitBadge tone="warn">{list.newCount} new</KitBadge> : null}
        </span>
      }
      hint="Applications and messages from your website."
    >
      <div className={styles.stack}>
        <div className={styles.between}>
          <KitTabs
            tabs={TYPE_TABS}
            value={type}
            onChange={(next) => {
              setType(next);
              setPage(1);
            }}
          />
          <KitField label="Filter by status">
            <KitSelect
              options={[
                ['', 'Any'],
                ...SUBMISSION_STATUSES.map(([value, text]) => [value, text] as const),
              ]}
              value={status}
              onChange={(e) => {
                setStatus(e.target.value);
                setPage(1);
              }}
            />
          </KitField>
        </div>
        {body}
        <div className={styles.row}>
          <KitButton kind="ghost" disabled={page <= 1} onClick={() => setPage((p) => p - 1)}>
            Newer
          </KitButton>
          <KitButton kind="ghost" disabled={!list?.hasMore} onClick={() => setPage((p) => p + 1)}>
            Older
          </KitButton>
          {list ? <span className={styles.muted}>{list.total} in total</span> : null}
        </div>
      </div>
    </KitPage>
  );
}
