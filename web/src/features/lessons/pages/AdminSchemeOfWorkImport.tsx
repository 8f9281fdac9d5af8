// "Import Scheme of Work": a scheme opened by subject, class and term, filled from the national
// template or from the school's own document, read and checked on this computer.
import { useState } from 'react';
import { KitButton, KitField, KitPage, KitSelect, type KitOption } from '@/ui/kit';
import { SchemeOfWorkImportPanel } from '../components/SchemeOfWorkImportPanel';
import { useImportOptions } from '../hooks/useImportOptions';
import { useSchemeImport } from '../hooks/useSchemeImport';
import type { SchemeParser } from '../schemeImport/parseInWorker';
import styles from '../components/Scheme.module.css';

const TEMPLATE_NOTICE =
  'This only works on a still-empty scheme — the server refuses if any week already has content.';

export function AdminSchemeOfWorkImport({ parse }: { parse?: SchemeParser } = {}) {
  const options = useImportOptions();
  const im = useSchemeImport({ parse });
  const [subject, setSubject] = useState('');
  const [grade, setGrade] = useState('');
  const [term, setTerm] = useState('');
  const ready = !!subject && grade !== '' && !!term && !im.opening;
  const picks: [string, string, (v: string) => void, KitOption[], string][] = [
    ['Subject', subject, setSubject, options.subjects, 'Select subject'],
    ['Class', grade, setGrade, options.grades, 'Select class'],
    ['Term', term, setTerm, options.terms, 'Select term'],
  ];

  const open = () =>
    void im.openScheme({
      subject,
      classGrade: Number(grade),
      term,
      title: `${options.subjectName(subject)} — Grade ${grade} — ${options.termName(term)}`,
    });

  return (
    <KitPage title="Import Scheme of Work">
      <div className={styles.page}>
        <div className={styles.panel}>
          {im.scheme ? (
            <div className={styles.headRow}>
              <h2 className={styles.title}>{im.scheme.title}</h2>
              <KitButton kind="ghost" onClick={im.closeScheme}>
                Close
              </KitButton>
            </div>
          ) : (
            <div className={styles.pickerRow}>
              {picks.map(([label, value, set, choices, placeholder]) => (
                <KitField key={label} label={label}>
                  <KitSelect
                    value={value}
                    placeholder={placeholder}
                    options={choices}
                    onChange={(e) => set(e.target.value)}
                  />
                </KitField>
              ))}
              <KitButton disabled={!ready} onClick={open}>
                {im.opening ? 'Opening…' : 'Open Scheme'}
              </KitButton>
            </div>
          )}
          {im.schemeError ? (
            <p className={styles.alert} role="alert">
              {im.schemeError}
            </p>
          ) : null}
          {im.scheme ? (
            <div className={styles.info}>
              <span>{TEMPLATE_NOTICE}</span>
              <KitButton
                kind="ghost"
                disabled={im.checkingTemplate}
                onClick={() => void im.tryTemplate()}
              >
                {im.checkingTemplate ? 'Checking…' : 'Try National Curriculum Template First'}
              </KitButton>
            </div>
          ) : null}
        </div>
        <SchemeOfWorkImportPanel im={im} />
      </div>
    </KitPage>
  );
}
