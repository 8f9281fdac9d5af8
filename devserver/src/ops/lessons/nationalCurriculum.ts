// A short stand-in for a national curriculum: enough topics, by subject and class name, for the
// library's national import and a scheme's template to have something to fill. The list is
// described in the devserver README.

export interface NationalTopic {
  title: string;
  objective: string;
}

const LIST: Record<string, Record<string, NationalTopic[]>> = {
  mathematics: {
    'jss 1': [
      { title: 'Whole Numbers', objective: 'Count, read and write whole numbers to billions.' },
      { title: 'Fractions', objective: 'Add, subtract and compare simple fractions.' },
      { title: 'Ratio', objective: 'Compare two quantities as a ratio.' },
      { title: 'Percentages', objective: 'Express one quantity as a percentage of another.' },
    ],
    'jss 2': [
      { title: 'Algebraic Expressions', objective: 'Simplify expressions with like terms.' },
      { title: 'Linear Equations', objective: 'Solve equations in one unknown.' },
    ],
  },
  'english studies': {
    'jss 1': [
      { title: 'Parts of Speech', objective: 'Name and use the eight parts of speech.' },
      { title: 'Reading for Main Ideas', objective: 'Find the main idea of a passage.' },
    ],
  },
  'civic education': {
    'jss 1': [{ title: 'Citizenship', objective: 'Describe the rights and duties of a citizen.' }],
  },
  'basic science': {
    'jss 1': [
      { title: 'Living and Non-living Things', objective: 'Tell living from non-living things.' },
      { title: 'Measurement', objective: 'Measure length, mass and time in SI units.' },
    ],
  },
};

const key = (text: string) => text.trim().toLowerCase().replace(/\s+/g, ' ');

/** The national topics of a subject at a class, in teaching order; none when not listed. */
export function nationalTopics(subjectName: string, className: string): NationalTopic[] {
  return LIST[key(subjectName)]?.[key(className)] ?? [];
}
