// The site's status, publishing, the switch, its address and own domains.
import { formatDate } from '@tvh/common/dates/formatDate';
import { useEffect, useState } from 'react';
import { KitBadge, KitButton, KitInput, KitPage, KitField } from '@/ui/kit';
import { useWebsite } from '../WebsiteProvider';
import { Section } from '../components/fields';
import { LOAD_FAILED } from '../components/EditorScreen';
import { subdomainTyped } from '../model/editing';
import styles from '../website.module.css';

const DOMAIN_STATUS: Readonly<Record<string, string>> = {
  PENDING: 'Waiting to connect',
  VERIFIED: 'Connected',
  REJECTED: "Couldn't connect",
};
const OWNER_ONLY =
  " Only the school's admin can switch it on or off, or change its address and domains.";

const publishedText = (at: string | null) =>
  at ? `Last published ${formatDate(at, true)}` : 'Never published';

export function OverviewPage() {
  const w = useWebsite();
  const { site, busy } = w;
  const [subdomain, setSubdomain] = useState('');
  const [domain, setDomain] = useState('');
  useEffect(() => setSubdomain(site?.subdomain ?? ''), [site?.subdomain]);

  const title = 'School website';
  const hint =
    'A public website for your school. Edit it here, then publish. Parents and visitors only see what you publish.';
  if (w.loading)
    return (
      <KitPage title={title} hint={hint}>
        <p className={styles.muted}>Loading…</p>
      </KitPage>
    );
  if (!site)
    return (
      <KitPage title={title} hint={hint}>
        <p className={styles.problem}>{LOAD_FAILED}</p>
      </KitPage>
    );

  const live = site.enabled && !!site.publishedAt;
  const switchedText = site.enabled
    ? 'The website is switched on.'
    : 'The website is switched off.';
  return (
    <KitPage title={title} hint={hint}>
      <div className={styles.stack}>
        <Section title="Status">
          <div className={styles.row}>
            <KitBadge tone={live ? 'ok' : 'muted'}>{live ? 'Live' : 'Not live'}</KitBadge>
            {site.hasUnpublishedChanges ? (
              <KitBadge tone="warn">Unpublished changes</KitBadge>
            ) : null}
            <span className={styles.muted}>{publishedText(site.publishedAt)}</span>
          </div>
          {site.siteUrl ? (
            <a href={site.siteUrl} target="_blank" rel="noreferrer">
              {site.siteUrl}
            </a>
          ) : null}
          <div className={styles.row}>
            <KitButton busy={busy} onClick={() => void w.publish()}>
              {site.publishedAt ? 'Publish changes' : 'Publish website'}
            </KitButton>
            {site.previewUrl ? (
              <a href={site.previewUrl} target="_blank" rel="noreferrer">
                Preview draft
              </a>
            ) : null}
            {site.publishedAt && site.hasUnpublishedChanges ? (
              <KitButton kind="ghost" busy={busy} onClick={() => void w.discard()}>
                Discard unpublished changes
              </KitButton>
            ) : null}
            <KitButton kind="ghost" busy={busy} onClick={() => void w.rotatePreview()}>
              New preview link
            </KitButton>
          </div>
        </Section>
        {!site.canChangeSettings ? (
          <p className={styles.muted}>
            {switchedText}
            {OWNER_ONLY}
          </p>
        ) : (
          <>
            <Section title="Switch">
              <label className={styles.checkbox}>
                <input
                  type="checkbox"
                  checked={site.enabled}
                  disabled={busy}
                  onChange={(e) =>
                    void w.updateSettings(
                      { enabled: e.target.checked },
                      e.target.checked
                        ? 'Website switched on.'
                        : "Website switched off. Visitors will see it's unavailable.",
                    )
                  }
                />
                Website is switched on
              </label>
              {!site.enabled ? (
                <p className={styles.muted}>
                  While switched off, nobody can open the website, even after publishing.
                </p>
              ) : null}
            </Section>
            <Section title="Web address">
              <KitField
                label="TVH address"
                hint="Lowercase letters, numbers and hyphens, e.g. greenfield-academy"
              >
                <KitInput
                  value={subdomain}
                  maxLength={40}
                  onChange={(e) => setSubdomain(subdomainTyped(e.target.value))}
                />
              </KitField>
              <div>
                <KitButton
                  busy={busy}
                  disabled={!subdomain.trim() || subdomain.trim() === (site.subdomain ?? '')}
                  onClick={() =>
                    void w.updateSettings({ subdomain: subdomain.trim() }, 'Web address updated.')
                  }
                >
                  Change address
                </KitButton>
              </div>
            </Section>
            <Section
              title="Your own domain"
              hint="Add your domain, then point it at TVH at your domain registrar (the TVH team will send you the DNS record). We'll connect it and mark it “Connected”."
            >
              {site.customDomains.length ? (
                <table>
                  <thead>
                    <tr>
                      <th scope="col">Domain</th>
                      <th scope="col">Status</th>
                      <th scope="col">
                        <span className={styles.fileInput}>Actions</span>
                      </th>
                    </tr>
                  </thead>
                  <tbody>
                    {site.customDomains.map((d) => (
                      <tr key={d.domain}>
                        <td>{d.domain}</td>
                        <td>{DOMAIN_STATUS[d.status] ?? d.status}</td>
                        <td>
                          <KitButton
                            kind="ghost"
                            busy={busy}
                            aria-label={`Remove ${d.domain}`}
                            onClick={() => void w.removeDomain(d.domain)}
                          >
                            Remove
                          </KitButton>
                        </td>
                      </tr>
                    ))}
                  </tbody>
                </table>
              ) : null}
              <div className={styles.row}>
                <KitField label="Domain">
                  <KitInput
                    value={domain}
                    maxLength={253}
                    placeholder="www.example.com"
                    onChange={(e) => setDomain(e.target.value)}
                  />
                </KitField>
                <KitButton
                  busy={busy}
                  disabled={!domain.trim()}
                  onClick={async () => {
                    if (await w.addDomain(domain.trim())) setDomain('');
                  }}
                >
                  Add domain
                </KitButton>
              </div>
            </Section>
          </>
        )}
      </div>
    </KitPage>
  );
}
