import { Credentials } from './accounts.js';
import { endSessionsOfBarredAccounts } from './auth/accountStanding.js';
import { bringTeacherSubjectsInStep, followSubjectAssignments } from './ops/staff/index.js';
import { addPointsOfStoredMeets, followHouseCupSources } from './ops/community/index.js';
import { giveStoredPaymentsTheirTerms } from './ops/finance/index.js';
import { Tokens } from './auth/tokens.js';
import type { App, ControlRoute, RequestCtx } from './appTypes.js';
import { ControlState } from './control.js';
import { pushWriteHook } from './crashSwitch.js';
import { clearDb, openDb, type Db } from './db.js';
import type { Schema } from './graphql/execute.js';
import { ledgerOf } from './ledger/ledger.js';
import { RecordWriter } from './recordWriter.js';
import { Records } from './records.js';
import { periodRefsOf } from './sync/periodKeys.js';
import { storeKeyRefusal, uniqueKeyRefsOf } from './rules/storeKeys.js';
import { moveWeeklyDutiesToTheirStore } from './ops/staff/weeklyDutyStore.js';
import { settleUnstorableRecords } from './ops/setup/unstorableRecords.js';
import { PubSub } from './pubsub.js';
import { SERVER_MODULES } from './ops/index.js';
import { publishedSchemaOf } from './ops/platform/publishedSchema.js';
import { composeServer } from './ops/platform/serverModule.js';
import type { PublishedSchema } from './graphql/published.js';
import { storeWriteIn, type PushRuleTable, type StoreWrite } from './rules/storeWrite.js';
import { collectSchoolMemory } from './ops/oversight/index.js';
import { textParentsOfAbsences } from './ops/attendance/absenceTexts.js';

// Every server of the process is composed of the same modules: their schema is built once.
let published: PublishedSchema | undefined;
const publishedSchema = (roots: Schema<RequestCtx>) =>
  (published ??= publishedSchemaOf(SERVER_MODULES, roots));

export interface AppOptions {
  dataFile?: string;
  testControl?: boolean;
  /** Where messages meant for a person (e-mailed codes) go; the console by default. */
  outbox?: (line: string) => void;
  /** With test control: exit the process after this many push writes (see crashSwitch). */
  exitAfterPushWrites?: string;
}

/** The one object that holds the server's state and services. */
export class ServerApp implements App {
  readonly db: Db;
  readonly records: Records;
  readonly writer: RecordWriter;
  readonly credentials: Credentials;
  readonly tokens: Tokens;
  readonly pubsub = new PubSub();
  readonly control = new ControlState();
  readonly schema: Schema<RequestCtx>;
  readonly published: PublishedSchema;
  readonly controlRoutes: Readonly<Record<string, ControlRoute>>;
  private readonly storeWrites: PushRuleTable;
  readonly testControl: boolean;
  readonly outbox: (line: string) => void;
  readonly afterPushRecordWrite: () => void;
  /** Origin of this server as clients reach it, for the links it hands out. */
  baseUrl = 'http://127.0.0.1:4100';
  /** Socket.IO emitter, set once the socket transport is attached. */
  emitToRoom: (room: string | null, event: string, payload: unknown) => void = () => {};

  constructor(opts: AppOptions = {}) {
    this.db = openDb(opts.dataFile);
    this.tokens = new Tokens(this.db);
    this.records = new Records(this.db, (store, data) => [
      ...periodRefsOf(store, data),
      ...uniqueKeyRefsOf(store, data),
    ]);
    this.writer = new RecordWriter(this.records, this.pubsub);
    this.writer.recordChangesWith((change) => ledgerOf(this).recordChange(change));
    this.writer.refuseUnstorableWith(storeKeyRefusal);
    this.credentials = new Credentials(this.db);
    this.testControl = opts.testControl ?? false;
    this.outbox = opts.outbox ?? ((line) => console.log(line));
    const server = composeServer(SERVER_MODULES);
    this.schema = server.schema;
    this.published = publishedSchema(server.schema);
    this.storeWrites = server.storeWrites;
    this.controlRoutes = server.controlRoutes;
    this.afterPushRecordWrite = pushWriteHook(this.testControl, opts.exitAfterPushWrites);
    // Records an older server kept that no computer can store, put right before any request.
    moveWeeklyDutiesToTheirStore(this);
    settleUnstorableRecords(this);
    endSessionsOfBarredAccounts(this);
    followSubjectAssignments(this);
    followHouseCupSources(this);
    collectSchoolMemory(this);
    textParentsOfAbsences(this);
    bringTeacherSubjectsInStep(this, null);
    giveStoredPaymentsTheirTerms(this);
    addPointsOfStoredMeets(this);
  }

  storeWriteOf(storage: string): StoreWrite | null {
    return storeWriteIn(this.storeWrites, storage);
  }

  reset(): void {
    clearDb(this.db);
    this.records.forgetKept();
    this.tokens.reset();
    this.control.reset();
  }

  close(): void {
    this.control.reset();
    this.db.close();
  }
}
