// The generator's request form: subject, class, kind and counts, and the topics (typed, or
// picked from the class's scheme of work).
import { Pencil, Plus, X } from 'lucide-react';
import { useState } from 'react';
import { KitButton, KitField, KitInput, KitModal, KitSelect, useNotify } from '@/ui/kit';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { titleCase } from '@tvh/common/naming/textCase';
import { subjectLabel } from '@tvh/common/questionSets/questionSetLabels';
import type { SubjectEntry } from '../editor/DetailsDialog';
import {
  ENGLISH_PAPERS,
  GENERAL_TYPES,
  PAPER_1_COUNTS,
  PAPER_3_COUNTS,
  buildRequest,
  emptyValues,
  generatorProblem,
  isEnglish,
  splitTopics,
  topicKey,
  typedTopicText,
  valuesFromRequest,
  type EnglishTopicField,
  type GeneratorRequest,
  type GeneratorValues,
} from './generatorRequest';
import { SchemeTopics } from './SchemeTopics';
import styles from './generator.module.css';

const kindLabel = (kind: string) => titleCase(kind.replace('_', ' '));

export interface GeneratorStart {
  subjectId: string | null;
  classLevel: number | null;
  request?: GeneratorRequest | null;
}

export function GeneratorForm({
  subjects,
  start,
  classNames,
  section,
  term,
  canMarkWeeks,
  onPaper,
  onGenerate,
  onClose,
}: {
  subjects: readonly SubjectEntry[];
  start: GeneratorStart;
  classNames: readonly string[];
  /** The section the form was opened for, when it was. */
  section?: { name: string; type: string } | null;
  term: string | null;
  canMarkWeeks: boolean;
  onPaper?: (paper: string) => void;
  onGenerate: (request: GeneratorRequest, chosen: GeneratorStart) => void;
  onClose: () => void;
}) {
  const notify = useNotify();
  const fixedType = section && section.type !== 'ANY' ? section.type : '';
  // With one subject to offer it is the choice, whatever the set's details hold yet.
  const only = subjects.length === 1 ? subjects[0].subject.id : null;
  const [v, setV] = useState<GeneratorValues>(() =>
    start.request
      ? valuesFromRequest(start.request, { ...start, subjectId: start.subjectId ?? only })
      : {
          ...emptyValues(fixedType),
          subjectId: start.subjectId ?? only,
          classLevel: start.classLevel,
        },
  );
  const [typed, setTyped] = useState<Record<string, string>>({});
  const [editingTopic, setEditingTopic] = useState<number | null>(null);
  const [editingEnglish, setEditingEnglish] = useState<EnglishTopicField | null>(null);
  const set = (patch: Partial<GeneratorValues>) => setV((cur) => ({ ...cur, ...patch }));

  const entry = subjects.find((s) => s.subject.id === v.subjectId);
  const subjectName = entry?.subject.name ?? '';
  const english = !section && isEnglish(subjectName);
  const title = section
    ? `Generate questions for ${section.name || 'this section'}`
    : 'AI Question Generator';
  const type = fixedType || v.type;

  const chooseType = (next: string) => {
    set({
      type: next,
      counts: { ...v.counts, noOfQuestions: '', noOfMCQs: '', noOfEssayQuestions: '' },
    });
    if (english) onPaper?.(next);
  };

  const englishField: EnglishTopicField =
    type === 'paper 1'
      ? 'structureTopics'
      : type === 'paper 2'
        ? 'compositionTopics'
        : 'speechworkTopics';
  const chosenTopics = new Set(
    (english
      ? (
          ['structureTopics', 'compositionTopics', 'speechworkTopics', 'literatureTopics'] as const
        ).flatMap((f) => splitTopics(v.english[f]))
      : v.topics
    ).map(topicKey),
  );

  const toggleScheme = (topic: string, objective: string) => {
    const key = topicKey(topic);
    const has = chosenTopics.has(key);
    const objectives = { ...v.objectives };
    if (has) delete objectives[key];
    else if (objective) objectives[key] = objective;
    if (english) {
      if (!type) {
        notify('error', 'Choose the paper first.');
        return;
      }
      const list = splitTopics(v.english[englishField]);
      const next = has ? list.filter((t) => topicKey(t) !== key) : [...list, topic];
      set({ english: { ...v.english, [englishField]: next.join(', ') }, objectives });
    } else
      set({
        topics: has ? v.topics.filter((t) => topicKey(t) !== key) : [...v.topics, topic],
        objectives,
      });
  };

  const addTyped = () => {
    const text = (typed.topics ?? '').trim();
    if (!text) return;
    if (editingTopic !== null)
      set({ topics: v.topics.map((t, i) => (i === editingTopic ? text : t)) });
    else set({ topics: [...v.topics, text] });
    setEditingTopic(null);
    setTyped({ ...typed, topics: '' });
  };

  const addEnglish = (field: EnglishTopicField) => {
    const editing = editingEnglish === field;
    // Adding nothing changes nothing; an edited list emptied on purpose is emptied.
    if (!editing && !splitTopics(typed[field] ?? '').length) return;
    set({
      english: {
        ...v.english,
        [field]: typedTopicText(v.english[field], typed[field] ?? '', editing),
      },
    });
    if (editing) setEditingEnglish(null);
    setTyped({ ...typed, [field]: '' });
  };

  const editEnglish = (field: EnglishTopicField) => {
    setEditingEnglish(field);
    setTyped({ ...typed, [field]: v.english[field] });
  };

  const generate = () => {
    const values = { ...v, type };
    const problem = generatorProblem(values, english);
    if (problem) {
      notify('error', problem);
      return;
    }
    notify('success', 'Generating questions');
    const className = classNameOf(values.classLevel!, classNames);
    onGenerate(
      buildRequest(values, {
        subjectName,
        className: titleCase(className),
        english,
        forSection: !!section,
      }),
      { subjectId: values.subjectId, classLevel: values.classLevel },
    );
  };

  const count = (key: string, placeholder: string) => (
    <KitInput
      key={key}
      type="number"
      min={0}
      aria-label={placeholder}
      placeholder={placeholder}
      value={v.counts[key] ?? ''}
      onChange={(e) => set({ counts: { ...v.counts, [key]: e.target.value } })}
    />
  );
  const check = (key: keyof GeneratorValues, label: string, tip: string) => (
    <label className={styles.check} title={tip}>
      <input
        type="checkbox"
        checked={v[key] === true}
        onChange={(e) => set({ [key]: e.target.checked } as Partial<GeneratorValues>)}
      />
      {label}
    </label>
  );
  const englishTopics = (field: EnglishTopicField, label: string) => (
    <KitField label={label} key={field}>
      <div className={styles.adder}>
        <KitInput
          placeholder="Enter topics (Separate topics using a comma and space)"
          value={typed[field] ?? ''}
          onChange={(e) => setTyped({ ...typed, [field]: e.target.value })}
        />
        <KitButton kind="ghost" aria-label={`Add ${label}`} onClick={() => addEnglish(field)}>
          <Plus size={16} aria-hidden="true" />
        </KitButton>
      </div>
      {v.english[field] ? (
        <div className={styles.topicLine}>
          <p className={styles.note}>{v.english[field]}</p>
          <KitButton kind="ghost" aria-label={`Edit ${label}`} onClick={() => editEnglish(field)}>
            <Pencil size={14} aria-hidden="true" />
          </KitButton>
        </div>
      ) : null}
    </KitField>
  );

  const counts =
    type === 'MIXED'
      ? [
          count('noOfMCQs', 'Number of MCQs'),
          count('noOfEssayQuestions', 'Number of Essay Questions'),
        ]
      : type === 'paper 1'
        ? PAPER_1_COUNTS.map(([k, p]) => count(k, p))
        : type === 'paper 3'
          ? PAPER_3_COUNTS.map(([k, p]) => count(k, p))
          : type === 'paper 2'
            ? [
                count('noOfEssayQuestions', 'Number of Essay Questions'),
                ...(v.includeSummary
                  ? [count('summarySentenceCount', 'Summary Sentence Count')]
                  : []),
              ]
            : type
              ? [count('noOfQuestions', 'Enter number')]
              : [];

  return (
    <KitModal title={title} onClose={onClose}>
      <div className={styles.form}>
        <KitField label="Select Subject">
          {subjects.length === 1 ? (
            <span className={styles.fixed}>{subjectLabel(subjects[0].subject.name)}</span>
          ) : (
            <KitSelect
              value={v.subjectId ?? ''}
              options={[
                ['', 'Choose subject'],
                ...subjects.map((s): [string, string] => [
                  s.subject.id,
                  subjectLabel(s.subject.name),
                ]),
              ]}
              onChange={(e) => set({ subjectId: e.target.value || null, type: fixedType })}
            />
          )}
        </KitField>
        <KitField label="Select Class">
          <KitSelect
            value={v.classLevel === null ? '' : String(v.classLevel)}
            options={[
              ['', 'Choose class'],
              ...(entry?.classes ?? []).map((c): [string, string] => [
                String(c),
                classNameOf(c, classNames),
              ]),
            ]}
            onChange={(e) =>
              set({ classLevel: e.target.value === '' ? null : Number(e.target.value) })
            }
          />
        </KitField>
        <KitField label="Select Question Type">
          {fixedType ? (
            <span className={styles.fixed}>{`${kindLabel(fixedType)} (this section's type)`}</span>
          ) : (
            <KitSelect
              value={v.type}
              options={[
                ['', 'Choose question type'],
                ...(english
                  ? ENGLISH_PAPERS
                  : GENERAL_TYPES.map((t): [string, string] => [t, kindLabel(t)])),
              ]}
              onChange={(e) => chooseType(e.target.value)}
            />
          )}
        </KitField>
        {type === 'paper 1' ? (
          <div className={styles.checks}>
            {check(
              'includeLiterature',
              'Include Literature',
              'Check this field if you want literature included in question',
            )}
            {check(
              'includeSpeechWork',
              'Include Speech Work',
              'Check this field if you want speech work included in question',
            )}
          </div>
        ) : null}
        {type === 'paper 2' ? (
          <div className={styles.checks}>
            {check(
              'includeSummary',
              'Include Summary',
              'Check this field if you want summary section included in question',
            )}
            {check(
              'includeComprehension',
              'Include Comprehension',
              'Check this field if you want comprehension section included in question',
            )}
          </div>
        ) : null}
        {counts.length ? (
          <KitField label="No of Questions">
            <div className={styles.counts}>{counts}</div>
          </KitField>
        ) : null}
        {v.subjectId && v.classLevel !== null ? (
          <SchemeTopics
            subjectId={v.subjectId}
            classLevel={v.classLevel}
            term={term}
            canMark={canMarkWeeks}
            chosen={chosenTopics}
            onToggle={toggleScheme}
          />
        ) : null}
        {english ? (
          <>
            {type === 'paper 1' ? englishTopics('structureTopics', 'Structure Topics') : null}
            {type === 'paper 2' ? englishTopics('compositionTopics', 'Composition Topics') : null}
            {type === 'paper 3' ? englishTopics('speechworkTopics', 'Test of Oral Topics') : null}
            {type === 'paper 1' && v.includeSpeechWork
              ? englishTopics('speechworkTopics', 'Speech Work Topics')
              : null}
            {type === 'paper 1' && v.includeLiterature
              ? englishTopics('literatureTopics', 'Literature Topics')
              : null}
            {type === 'paper 2' && (v.includeSummary || v.includeComprehension) ? (
              <KitField label="Passage Topics">
                <div className={styles.counts}>
                  <KitInput
                    aria-label="Summary Passage Topic (Optional)"
                    placeholder="Summary Passage Topic (Optional)"
                    value={v.summaryTopic}
                    onChange={(e) => set({ summaryTopic: e.target.value })}
                  />
                  <KitInput
                    aria-label="Comprehension Passage Topic (Optional)"
                    placeholder="Comprehension Passage Topic (Optional)"
                    value={v.comprehensionTopic}
                    onChange={(e) => set({ comprehensionTopic: e.target.value })}
                  />
                </div>
              </KitField>
            ) : null}
          </>
        ) : (
          <KitField label="Topics">
            <div className={styles.adder}>
              <KitInput
                placeholder="Enter topic"
                value={typed.topics ?? ''}
                onChange={(e) => setTyped({ ...typed, topics: e.target.value })}
              />
              <KitButton kind="ghost" aria-label="Add topic" onClick={addTyped}>
                <Plus size={16} aria-hidden="true" />
              </KitButton>
            </div>
            <ul className={styles.topicList}>
              {v.topics.map((t, i) => (
                <li key={`${t}-${i}`}>
                  {t}
                  <KitButton
                    kind="ghost"
                    aria-label={`Edit ${t}`}
                    onClick={() => {
                      setEditingTopic(i);
                      setTyped({ ...typed, topics: t });
                    }}
                  >
                    <Pencil size={14} aria-hidden="true" />
                  </KitButton>
                  <KitButton
                    kind="ghost"
                    aria-label={`Remove ${t}`}
                    onClick={() => set({ topics: v.topics.filter((_, j) => j !== i) })}
                  >
                    <X size={14} aria-hidden="true" />
                  </KitButton>
                </li>
              ))}
            </ul>
          </KitField>
        )}
        <div className={styles.buttons}>
          <KitButton onClick={generate}>Generate Questions</KitButton>
        </div>
      </div>
    </KitModal>
  );
}
