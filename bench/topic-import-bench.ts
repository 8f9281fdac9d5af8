// Curriculum topic imports on the local school server, on loopback: a file of LARGE rows against
// one of SMALL rows in the same run, while another school's administrator asks one small question
// after another. An import as fast as its rows costs the same per row at both sizes; one that
// never holds the other schools answers them between its batches, so their longest wait is a
// small part of the large import's time (an import that held them would make it all of it).
//
//   bench/run-topic-import.sh                    250 and 2,000 rows
//   BENCH_SMOKE=1 bench/run-topic-import.sh      25 and 200 rows
import { performance } from 'node:perf_hooks';
import { print } from 'graphql';
import { Devserver } from '../web/test/support/devserverProcess';
import {
  BULK_IMPORT_CURRICULUM_TOPICS,
  GET_CURRICULUM_TOPICS,
} from '../web/src/features/lessons/api/curriculumDocuments';
import { goalLine } from './goal.mjs';

const SMALL = Number(process.env.BENCH_IMPORT_SMALL ?? 250);
const LARGE = Number(process.env.BENCH_IMPORT_LARGE ?? 2_000);
/** How much dearer a row of the large file may be than a row of the small one. */
const PER_ROW_BOUND = 2;
/** The part of the large import's time the other school's longest wait may take. */
const WAIT_BOUND = 0.5;

const SUBJECTS = ['bb0000000000000000000001', 'bb0000000000000000000002'];

async function gql(server: Devserver, doc: string, variables: object, token: string) {
  const res = await fetch(`${server.url}/graphql`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: JSON.stringify({ query: doc, variables }),
  });
  const json = (await res.json()) as { data?: unknown; errors?: { message: string }[] };
  if (json.errors?.length) throw new Error(json.errors[0].message);
  return json.data;
}

interface Run {
  ms: number;
  /** The other school's longest wait for an answer while the import ran. */
  longestWaitMs: number;
  questions: number;
}

/** Imports `rows` topics while the other school asks, one question after another. */
async function importWhileAsked(
  server: Devserver,
  admin: string,
  other: string,
  subject: string,
  rows: number,
  label: string,
): Promise<Run> {
  const topics = Array.from({ length: rows }, (_, i) => ({
    title: `${label} topic ${i}`,
    objective: `What ${label} topic ${i} teaches`,
  }));
  let done = false;
  let longestWaitMs = 0;
  let questions = 0;
  const asking = (async () => {
    while (!done) {
      const at = performance.now();
      await gql(server, print(GET_CURRICULUM_TOPICS), { input: { limit: 1 } }, other);
      longestWaitMs = Math.max(longestWaitMs, performance.now() - at);
      questions += 1;
    }
  })();
  const started = performance.now();
  await gql(
    server,
    print(BULK_IMPORT_CURRICULUM_TOPICS),
    { input: { subject, classGrade: 0, topics } },
    admin,
  );
  const ms = performance.now() - started;
  done = true;
  await asking;
  return { ms, longestWaitMs, questions };
}

async function main() {
  const server = await Devserver.shared();
  const seeded = await server.seed({
    records: { subjects: SUBJECTS.map((id, i) => ({ id, name: `Subject ${i + 1}` })) },
  });
  const other = await server.control<{ school: { token: string } }>('POST', '/seed', {
    school: { email: 'office@other.test', password: 'otherpass', name: 'Other School' },
  });
  const admin = seeded.school.token;
  const asker = other.school.token;
  // Once first, so neither measured run pays for the server warming up.
  await importWhileAsked(server, admin, asker, SUBJECTS[0], SMALL, 'warm-up');
  const small = await importWhileAsked(server, admin, asker, SUBJECTS[0], SMALL, 'small');
  const large = await importWhileAsked(server, admin, asker, SUBJECTS[1], LARGE, 'large');
  const perRow = (run: Run, rows: number) => run.ms / rows;
  const n = (x: number) => x.toLocaleString('en-GB');
  console.log(
    goalLine(
      `a ${n(LARGE)}-row topic import per row against a ${n(SMALL)}-row one`,
      'Node',
      perRow(large, LARGE) / perRow(small, SMALL),
      PER_ROW_BOUND,
      `${n(LARGE)} rows ${large.ms.toFixed(0)} ms (${perRow(large, LARGE).toFixed(3)} ms/row), ` +
        `${n(SMALL)} rows ${small.ms.toFixed(0)} ms (${perRow(small, SMALL).toFixed(3)} ms/row)`,
    ),
  );
  console.log(
    goalLine(
      `another school's longest wait against the whole ${n(LARGE)}-row import`,
      'Node',
      large.longestWaitMs / large.ms,
      WAIT_BOUND,
      `longest wait ${large.longestWaitMs.toFixed(0)} ms over ${large.questions} questions, ` +
        `import ${large.ms.toFixed(0)} ms`,
    ),
  );
}

main().then(
  () => process.exit(0),
  (err: unknown) => {
    console.error(err);
    process.exit(1);
  },
);
