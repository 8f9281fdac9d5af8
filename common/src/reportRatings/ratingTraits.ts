// The personal development a terminal report carries: three rating groups of traits rated 1 to
// 5, and the extracurricular activities with their option texts. The server checks what it
// stores against the same lists, so the card, the rating tab and the server agree.

export const RATING_GROUPS = [
  {
    key: 'affectiveAreas',
    title: 'Affective areas',
    traits: [
      'attentiveness',
      'attitude',
      'cooperation',
      'honesty',
      'leadershipSkills',
      'neatness',
      'politeness',
      'punctuality',
      'respect',
      'verbalFluency',
    ],
  },
  {
    key: 'psychomotorSkills',
    title: 'Psychomotor skills',
    traits: [
      'craftSkills',
      'dance',
      'drama',
      'drawing',
      'handwriting',
      'musicalSkills',
      'physicalFitness',
    ],
  },
  {
    key: 'cognitiveSkills',
    title: 'Cognitive skills',
    traits: ['problemSolving', 'criticalThinking', 'creativity'],
  },
] as const;

export type RatingGroupKey = (typeof RATING_GROUPS)[number]['key'];

export const TRAIT_COUNT = RATING_GROUPS.reduce((n, g) => n + g.traits.length, 0);

export const RATING_LABELS: Readonly<Record<number, string>> = {
  1: 'Poor',
  2: 'Fair',
  3: 'Good',
  4: 'Very good',
  5: 'Excellent',
};

export const EXTRACURRICULAR = [
  { key: 'artProjects', title: 'Art projects', options: ['participated', 'not participated'] },
  { key: 'clubInvolvement', title: 'Club involvement', options: ['involved', 'not involved'] },
  {
    key: 'sportsParticipation',
    title: 'Sports participation',
    options: ['good', 'average', 'poor'],
  },
] as const;

/** A trait counts as rated when it holds a number above 0. */
export const isRated = (value: unknown) => typeof value === 'number' && value > 0;

/** "leadershipSkills" → "Leadership Skills". */
export function traitLabel(key: string): string {
  return key
    .replace(/([a-z0-9])([A-Z])/g, '$1 $2')
    .split(' ')
    .map((w) => w.charAt(0).toUpperCase() + w.slice(1))
    .join(' ');
}
