import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { API_ACCESS_UPDATE, REGENERATE_API_KEY } from '../api/settingsDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { KitButton } from '@/ui/kit/KitButton';
import { KitField } from '@/ui/kit/KitField';
import { KitInput } from '@/ui/kit/KitControls';
import { useNotify } from '@/ui/kit/useNotify';
import { useAppDispatch } from '@/ui/store/hooks';
import type { StoredRecord } from '@/ui/store/records';
import { keepSchool } from '@/ui/store/keepSchool';
import { shownKeyHint, withoutApiKey } from '../apiKey';
import { useSchoolSectionSave } from '../hooks/useSchoolSectionSave';
import { useSavingLine } from '../hooks/useSavingLine';
import { withoutTypenames } from '@tvh/common/data/withoutTypenames';
import { apiAccessForm } from '../schoolForms';
import { FormGrid } from './FormGrid';
import { Note } from './Note';
import { SimpleSection } from './SimpleSection';
import { SwitchRow } from './SwitchRow';
import styles from './IntegrationSection.module.css';
import type { RegenerateApiKeyAnswer } from '@/sync/answers.generated';

type Loose = Record<string, unknown>;

const errorText = (err: unknown) =>
  err instanceof Error && err.message ? err.message : 'Could not regenerate the API key';

export function IntegrationSection({
  school,
  copyText = (t) => navigator.clipboard.writeText(t),
}: {
  school: StoredRecord;
  copyText?: (text: string) => Promise<void>;
}) {
  const client = useApolloClient();
  const dispatch = useAppDispatch();
  const notify = useNotify();
  const saving = useSavingLine();
  const { saveSection, isOnline, schoolId } = useSchoolSectionSave();
  const [form, setForm] = useState(() => apiAccessForm(school));
  const [origin, setOrigin] = useState('');
  const [hint, setHint] = useState(() => {
    const a = school.apiAccess as Loose | undefined;
    return typeof a?.apiKeyHint === 'string' ? a.apiKeyHint : '';
  });
  // The new key lives in this page's memory only.
  const [newKey, setNewKey] = useState('');
  const [regenerating, setRegenerating] = useState(false);

  const save = () =>
    saveSection({
      mutation: API_ACCESS_UPDATE,
      field: 'apiAccessUpdate',
      input: { apiAccess: form },
      local: null,
      success: 'Integration settings saved',
    });

  const regenerate = async () => {
    if (!isOnline) return notify('error', 'You must be online to regenerate the key');
    if (!schoolId) return;
    setRegenerating(true);
    try {
      await saving(async () => {
        let answer: RegenerateApiKeyAnswer['regenerateApiKey'] = null;
        try {
          const data = await mutateOrThrow(
            client,
            REGENERATE_API_KEY,
            { id: schoolId },
            { fetchPolicy: 'no-cache' },
          );
          answer = data.regenerateApiKey;
        } catch (err) {
          notify('error', errorText(err));
          return;
        }
        if (!answer?.id) return notify('error', 'Could not regenerate the API key');
        const access = answer.apiAccess;
        const key = typeof access?.apiKey === 'string' ? access.apiKey : '';
        const kept = withoutApiKey(withoutTypenames(answer));
        await dispatch(keepSchool(kept, 'integration'));
        setNewKey(key);
        const keptAccess = kept.apiAccess as Loose | undefined;
        setHint(typeof keptAccess?.apiKeyHint === 'string' ? keptAccess.apiKeyHint : '');
        notify('success', "New API key created. Copy it now — it won't be shown again.");
      });
    } finally {
      setRegenerating(false);
    }
  };

  const copy = async () => {
    try {
      await copyText(newKey);
      notify('success', 'API key copied');
    } catch {
      notify('error', "Couldn't copy. Select the key and copy it by hand.");
    }
  };

  const addOrigin = () => {
    const next = origin.trim();
    if (!next) return;
    setForm((f) => ({ ...f, allowedOrigins: [...f.allowedOrigins, next] }));
    setOrigin('');
  };

  return (
    <SimpleSection section="integration" title="Integration & API" onSave={save}>
      <Note>
        If your school already has its own website, it can use an API key to show the content you
        publish under School Website — pages, facilities, events, news and policies. The key only
        reads what you have made public. See Help → School Website for how to connect it.
      </Note>
      <SwitchRow
        label="Enable API access"
        checked={form.enabled}
        onChange={(enabled) => setForm((f) => ({ ...f, enabled }))}
      />
      <div className={styles.keyBlock}>
        <KitField label="API Key">
          <KitInput
            readOnly
            className={styles.key}
            value={newKey || (hint ? shownKeyHint(hint) : 'No key generated yet')}
          />
        </KitField>
        <div className={styles.keyActions}>
          {newKey ? (
            <KitButton kind="ghost" onClick={() => void copy()}>
              Copy key
            </KitButton>
          ) : null}
          <KitButton onClick={() => void regenerate()} busy={regenerating} disabled={!isOnline}>
            <span aria-hidden="true">↻</span> Regenerate key
          </KitButton>
        </div>
      </div>
      {newKey ? (
        <Note>
          Copy this key now and give it to whoever manages your website. It won&apos;t be shown
          again — if it&apos;s lost, regenerate it.
        </Note>
      ) : hint ? (
        <Note>
          Only the end of the key is shown. If you&apos;ve lost the key, regenerate it — the old one
          stops working straight away.
        </Note>
      ) : null}
      <h3 className={styles.subTitle}>Webhook</h3>
      <FormGrid>
        <KitField label="Webhook URL">
          <KitInput
            value={form.webhookUrl}
            placeholder="https://your-school.example/webhooks/tvh"
            onChange={(e) => setForm((f) => ({ ...f, webhookUrl: e.target.value }))}
          />
        </KitField>
      </FormGrid>
      <h3 className={styles.subTitle}>Allowed Origins</h3>
      <Note>
        These are the addresses of your school&apos;s own website. They are needed only when the
        website calls TVH from visitors&apos; browsers, not for calls from the website&apos;s
        server.
      </Note>
      {form.allowedOrigins.length > 0 ? (
        <ul className={styles.origins}>
          {form.allowedOrigins.map((o, i) => (
            <li key={`${o}-${i}`} className={styles.origin}>
              <span>{o}</span>
              <KitButton
                kind="ghost"
                aria-label={`Remove ${o}`}
                onClick={() =>
                  setForm((f) => ({
                    ...f,
                    allowedOrigins: f.allowedOrigins.filter((x) => x !== o),
                  }))
                }
              >
                ✕
              </KitButton>
            </li>
          ))}
        </ul>
      ) : null}
      <div className={styles.addRow}>
        <KitInput
          aria-label="New allowed origin"
          placeholder="https://www.your-school.example"
          value={origin}
          onChange={(e) => setOrigin(e.target.value)}
        />
        <KitButton kind="ghost" onClick={addOrigin}>
          <span aria-hidden="true">+</span> Add
        </KitButton>
      </div>
    </SimpleSection>
  );
}
